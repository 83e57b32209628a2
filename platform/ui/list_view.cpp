#include "platform/ui/list_view.h"

#include "platform/ui/command_target.h"
#include "platform/ui/resource_types.h"
#include "platform/ui/ui_constants.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

int CompareRowTexts(const Text& a, const Text& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded : a.compare(b, Qt::CaseSensitive);
}

} // namespace

CListView::CListView(ICommandTarget* dialog, int id, std::uint32_t style, QWidget* parent)
    : QTreeWidget(parent), CControl(dialog, id), m_sorted((style & LVS_SORTASCENDING) != 0) {
    setColumnCount(0);
    // Column headings are never shown on the device.
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setAllColumnsShowFocus(false);
    setSelectionMode((style & LVS_SINGLESEL) ? SingleSelection : ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    // A text wider than its column ends in "…", never cut through a letter.
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    if (style & LVS_SHOWSELALWAYS) {
        QPalette p = palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight,
                   p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(p);
    }
}

void CListView::SetExtendedListViewStyle(std::uint32_t style) {
    setSelectionBehavior((style & LVS_EX_FULLROWSELECT) ? SelectRows : SelectItems);
    setAllColumnsShowFocus((style & LVS_EX_FULLROWSELECT) != 0);
}

void CListView::SetImageList(const CImageList& images) {
    m_images = images;
    setIconSize(images.DisplaySize());
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        item->setIcon(0, m_images.Image(item->data(0, kImageRole).toInt()));
    }
}

int CListView::InsertColumn(int column, int format, int width) {
    const int count = columnCount();
    if (column < 0)
        return -1;
    column = qMin(column, count);
    setColumnCount(count + 1);
    m_formats.insert(m_formats.begin() + column, format);
    setColumnWidth(column, qMax(0, width));
    return column;
}

bool CListView::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount())
        return false;
    setColumnWidth(column, qMax(0, width));
    return true;
}

int CListView::GetColumnWidth(int column) const {
    if (column < 0 || column >= columnCount())
        return 0;
    return columnWidth(column);
}

int CListView::SortedPosition(const Text& text) const {
    // Behind every row that sorts before or equal to the text.
    int low = 0;
    int high = topLevelItemCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (CompareRowTexts(topLevelItem(mid)->text(0), text) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int CListView::InsertItem(int index, const Text& text, int image, std::intptr_t data) {
    if (columnCount() == 0)
        setColumnCount(1), m_formats.assign(1, LVCFMT_LEFT);
    const int count = topLevelItemCount();
    int position = m_sorted ? SortedPosition(text) : qBound(0, index, count);
    auto* item = new QTreeWidgetItem();
    item->setText(0, text);
    item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
    item->setData(0, kImageRole, image);
    item->setIcon(0, m_images.Image(image));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (int column = 0; column < columnCount(); ++column) {
        const bool right = column < static_cast<int>(m_formats.size()) &&
                           m_formats[static_cast<std::size_t>(column)] == LVCFMT_RIGHT;
        item->setTextAlignment(column, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    insertTopLevelItem(position, item);
    return position;
}

bool CListView::SetItemAccessibleName(int row, const Text& name) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    item->setData(0, Qt::AccessibleTextRole, name);
    return true;
}

Text CListView::GetItemAccessibleName(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::AccessibleTextRole).toString() : Text();
}

bool CListView::SetItemText(int row, int column, const Text& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return false;
    item->setText(column, text);
    return true;
}

Text CListView::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : Text();
}

std::intptr_t CListView::GetItemData(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? static_cast<std::intptr_t>(item->data(0, kDataRole).toLongLong()) : 0;
}

int CListView::GetItemImage(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kImageRole).toInt() : -1;
}

bool CListView::SetItemImage(int row, int image) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    item->setData(0, kImageRole, image);
    item->setIcon(0, m_images.Image(image));
    return true;
}

bool CListView::DeleteItem(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    delete takeTopLevelItem(row);
    return true;
}

void CListView::DeleteAllItems() {
    clear();
}

int CListView::GetSelectedIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

bool CListView::SetItemState(int row, std::uint32_t state, std::uint32_t mask) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    const QModelIndex index = indexFromItem(item);
    if (mask & LVIS_SELECTED) {
        selectionModel()->select(
            index, (state & LVIS_SELECTED)
                       ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                       : QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return true;
}

std::uint32_t CListView::GetItemState(int row, std::uint32_t mask) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return 0;
    std::uint32_t state = 0;
    if (item->isSelected())
        state |= LVIS_SELECTED;
    if (currentItem() == item)
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListView::EnsureVisible(int row, bool partialOk) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    // A partly visible row is scrolled fully into view unless that is acceptable.
    const QRect rect = visualItemRect(item);
    if (partialOk && rect.intersects(viewport()->rect()))
        return true;
    scrollToItem(item, QAbstractItemView::EnsureVisible);
    return true;
}

int CListView::HitTest(const QPoint& viewportPos) const {
    const QTreeWidgetItem* item = itemAt(viewportPos);
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

QRect CListView::ItemRect(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return {};
    QRect rect = visualItemRect(item);
    rect.setLeft(0);
    rect.setRight(viewport()->width() - 1);
    return rect;
}

int CListView::ClientWidth() const {
    // Worked out from the geometry: a hidden list has not laid out its viewport yet.
    int width = geometry().width() - 2 * frameWidth();
    if (verticalScrollBar()->isVisibleTo(this))
        width -= verticalScrollBar()->sizeHint().width();
    return std::max(0, width);
}

void CListView::mousePressEvent(QMouseEvent* event) {
    // A tap below the rows leaves the selection as it is.
    m_pressedOnRow = HitTest(event->position().toPoint()) >= 0;
    if (m_pressedOnRow)
        QTreeWidget::mousePressEvent(event);
    else
        setFocus(Qt::MouseFocusReason);
}

void CListView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressedOnRow)
        QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const int row = HitTest(event->position().toPoint());
    if (Dialog())
        Dialog()->SendNotify(Id(), NM_CLICK, row);
}

void CListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second tap is a tap of its own.
    mousePressEvent(event);
}

void CListView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        if (Dialog())
            Dialog()->SendNotify(Id(), NM_RETURN, GetSelectedIndex());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
