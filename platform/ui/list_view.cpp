#include "platform/ui/list_view.h"

#include "platform/ui/command_target.h"
#include "platform/ui/list_model.h"
#include "platform/ui/resource_types.h"
#include "platform/ui/ui_constants.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

// Case decides only between texts that are otherwise equal: "apple" comes before "Banana", and
// "Apple" before "apple". Only identical texts compare as 0.
int CompareRowTexts(const Text& a, const Text& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded : a.compare(b, Qt::CaseSensitive);
}

CListView::CListView(ICommandTarget* dialog, int id, std::uint32_t style, QWidget* parent)
    : QTableView(parent), CControl(dialog, id), m_model(new CListModel(this)),
      m_sorted((style & LVS_SORTASCENDING) != 0) {
    setModel(m_model);
    // Column headings and row numbers are never shown on the device.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every row has the height of the first: the header then keeps no position per row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // Tab goes on to the next control, as in any list of the device.
    setTabKeyNavigation(false);
    setEditTriggers(NoEditTriggers);
    setSortingEnabled(false);
    setSelectionMode((style & LVS_SINGLESEL) ? SingleSelection : ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    // A text wider than its column ends in "…", never cut through a letter.
    setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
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
}

void CListView::SetImageList(const CImageList& images) {
    setIconSize(images.DisplaySize());
    m_model->SetImages(images);
}

int CListView::InsertColumn(int column, int format, int width) {
    if (column < 0)
        return -1;
    column = qMin(column, ColumnCount());
    m_model->InsertColumn(column, format);
    setColumnWidth(column, qMax(0, width));
    return column;
}

bool CListView::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= ColumnCount())
        return false;
    setColumnWidth(column, qMax(0, width));
    return true;
}

int CListView::GetColumnWidth(int column) const {
    if (column < 0 || column >= ColumnCount())
        return 0;
    return columnWidth(column);
}

int CListView::ColumnCount() const {
    return m_model->columnCount();
}

QModelIndex CListView::RowIndex(int row) const {
    return m_model->index(row, 0);
}

int CListView::SortedPosition(const Text& text) const {
    // Behind every row that sorts before or equal to the text.
    int low = 0;
    int high = GetItemCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (CompareRowTexts(m_model->RowText(mid, 0), text) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int CListView::InsertItem(int index, const Text& text, int image, std::intptr_t data) {
    if (m_model->IsOwnerData())
        return -1;
    return m_model->InsertRow(m_sorted ? SortedPosition(text) : index, text, image, data);
}

bool CListView::SetItemAccessibleName(int row, const Text& name) {
    return m_model->SetAccessibleName(row, name);
}

Text CListView::GetItemAccessibleName(int row) const {
    return m_model->AccessibleName(row);
}

bool CListView::SetItemText(int row, int column, const Text& text) {
    return m_model->SetText(row, column, text);
}

Text CListView::GetItemText(int row, int column) const {
    return m_model->RowText(row, column);
}

std::intptr_t CListView::GetItemData(int row) const {
    return m_model->RowData(row);
}

int CListView::GetItemImage(int row) const {
    return m_model->RowImage(row);
}

void CListView::SpanItem(int row) {
    if (row >= 0 && row < GetItemCount() && ColumnCount() > 1)
        setSpan(row, 0, 1, ColumnCount());
}

bool CListView::DeleteItem(int row) {
    return m_model->RemoveRow(row);
}

void CListView::DeleteAllItems() {
    m_model->RemoveAll();
}

int CListView::GetItemCount() const {
    return m_model->rowCount();
}

void CListView::SetOwnerData(IListRows* rows) {
    m_model->SetOwner(rows);
}

bool CListView::IsOwnerData() const {
    return m_model->IsOwnerData();
}

void CListView::SetItemCount(int count) {
    const int selected = GetSelectedIndex();
    const int before = GetItemCount();
    // The first row alone comes in first: it gives the height of all the others before
    // there are any.
    if (before == 0 && count > 1)
        m_model->SetOwnerCount(1);
    m_model->SetOwnerCount(count);
    const int rows = GetItemCount();
    if (selected >= rows && rows > 0)
        SetItemState(rows - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListView::RedrawItems(int first, int last) {
    // Rows off screen are asked for afresh when they come into view: only the rows on
    // screen need painting again.
    if (IsOwnerData() && GetItemCount() > 0) {
        const int top = indexAt(QPoint(0, 0)).row();
        if (top < 0)
            return;
        const int bottom = indexAt(QPoint(0, viewport()->height() - 1)).row();
        first = qMax(first, top);
        last = qMin(last, bottom < 0 ? GetItemCount() - 1 : bottom);
    }
    m_model->OwnerRowsChanged(first, last);
}

int CListView::GetSelectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

bool CListView::SetItemState(int row, std::uint32_t state, std::uint32_t mask) {
    const QModelIndex index = RowIndex(row);
    if (!index.isValid())
        return false;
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
    const QModelIndex index = RowIndex(row);
    if (!index.isValid())
        return 0;
    std::uint32_t state = 0;
    if (selectionModel()->isSelected(index))
        state |= LVIS_SELECTED;
    if (currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListView::EnsureVisible(int row, bool partialOk) {
    const QModelIndex index = RowIndex(row);
    if (!index.isValid())
        return false;
    // A partly visible row is scrolled fully into view unless that is acceptable.
    const QRect rect = visualRect(index);
    if (partialOk && rect.intersects(viewport()->rect()))
        return true;
    scrollTo(index, QAbstractItemView::EnsureVisible);
    return true;
}

int CListView::HitTest(const QPoint& viewportPos) const {
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? index.row() : -1;
}

QRect CListView::ItemRect(int row) const {
    const QModelIndex index = RowIndex(row);
    if (!index.isValid())
        return {};
    QRect rect = visualRect(index);
    rect.setLeft(0);
    rect.setRight(viewport()->width() - 1);
    return rect;
}

int CListView::ClientWidth() const {
    // Worked out from the geometry: a hidden list has not laid out its viewport yet.
    int width = geometry().width() - 2 * frameWidth();
    // isVisibleTo tells whether the bar would show once the list does, whereas isVisible is false
    // in a hidden list. A width of 240 with a frame of 1 and a bar of 16 leaves 222.
    if (verticalScrollBar()->isVisibleTo(this))
        width -= verticalScrollBar()->sizeHint().width();
    return std::max(0, width);
}

void CListView::reset() {
    // Spans belong to the rows that went.
    clearSpans();
    QTableView::reset();
}

void CListView::doItemsLayout() {
    UpdateRowHeight();
    QTableView::doItemsLayout();
}

void CListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    if (start == 0 && end == GetItemCount() - 1)
        UpdateRowHeight();
}

void CListView::UpdateRowHeight() {
    if (GetItemCount() == 0 || ColumnCount() == 0)
        return;
    const int height = sizeHintForRow(0);
    if (height > 0 && height != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(height);
}

QModelIndex CListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int count = GetItemCount();
    if (count == 0 || ColumnCount() == 0)
        return {};
    const QModelIndex current = currentIndex();
    // Without a current row any key goes to the first one.
    if (!current.isValid())
        return m_model->index(0, 0);
    const int row = current.row();
    const int column = current.column();
    const int top = rowViewportPosition(row);
    auto at = [&](int target) { return m_model->index(std::clamp(target, 0, count - 1), column); };
    switch (action) {
    case MoveUp:
        return at(row - 1);
    case MoveDown:
        return at(row + 1);
    // Home and End go to the first and last row; the column stays.
    case MoveHome:
        return at(0);
    case MoveEnd:
        return at(count - 1);
    // A page on from the row, or the first or last row where there is no page left.
    case MovePageUp: {
        const int target = rowAt(top - viewport()->height());
        return at(target < 0 ? 0 : target);
    }
    case MovePageDown: {
        const int target = rowAt(top + viewport()->height());
        return at(target < 0 ? count - 1 : target);
    }
    case MoveLeft:
    case MoveRight:
        // A whole row is selected: left and right leave it alone.
        if (selectionBehavior() == SelectRows)
            return current;
        return m_model->index(
            row, std::clamp(column + (action == MoveLeft ? -1 : 1), 0, ColumnCount() - 1));
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void CListView::mousePressEvent(QMouseEvent* event) {
    // A tap below the rows leaves the selection as it is.
    m_pressedOnRow = HitTest(event->position().toPoint()) >= 0;
    if (m_pressedOnRow)
        QTableView::mousePressEvent(event);
    else
        setFocus(Qt::MouseFocusReason);
}

void CListView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressedOnRow)
        QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const int row = HitTest(event->position().toPoint());
    if (Dialog())
        Dialog()->SendNotify(Id(), NM_CLICK, row);
}

// Qt sends this event in place of the second press. Treating it as a press refreshes
// m_pressedOnRow, and the release that follows sends a second NM_CLICK.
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
    QTableView::keyPressEvent(event);
}
