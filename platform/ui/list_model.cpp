#include "platform/ui/list_model.h"

#include "platform/ui/list_rows.h"
#include "platform/ui/ui_constants.h"

#include <cstddef>
#include <memory>

CListModel::CListModel(QObject* parent) : QAbstractTableModel(parent) {}

int CListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_owner ? m_ownerCount : static_cast<int>(m_rows.size());
}

int CListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_formats.size());
}

QVariant CListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int column = index.column();
    if (!index.isValid() || !IsRow(row))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return RowText(row, column);
    case Qt::DecorationRole:
        if (column != 0)
            return {};
        if (const int image = RowImage(row); image >= 0)
            return m_images.Image(image);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue<int>(
            (ColumnFormat(column) == LVCFMT_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::AccessibleTextRole:
        if (column != 0)
            return {};
        if (const Text name = AccessibleName(row); !name.isEmpty())
            return name;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QModelIndexList CListModel::match(const QModelIndex& start, int role, const QVariant& value,
                                  int hits, Qt::MatchFlags flags) const {
    // Type-to-find over owner data asks the owner rather than every row of it.
    const Qt::MatchFlags matchType = flags & Qt::MatchTypeMask;
    if (!m_owner || role != Qt::DisplayRole || start.column() != 0 ||
        matchType != Qt::MatchStartsWith || (flags & Qt::MatchCaseSensitive) || hits != 1)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const int count = rowCount();
    const int from = IsRow(start.row()) ? start.row() : 0;
    int row = m_owner->FindRow(value.toString(), from, count);
    // Without wrapping only the rows from the start on count.
    if (row >= 0 && !(flags & Qt::MatchWrap) && row < from)
        row = -1;
    if (!IsRow(row))
        return {};
    return {index(row, 0)};
}

void CListModel::SetImages(const CImageList& images) {
    m_images = images;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void CListModel::InsertColumn(int column, int format) {
    const int count = columnCount();
    column = qBound(0, column, count);
    beginInsertColumns(QModelIndex(), column, column);
    m_formats.insert(m_formats.begin() + column, format);
    for (const std::unique_ptr<Row>& row : m_rows)
        if (static_cast<int>(row->texts.size()) > column)
            row->texts.insert(row->texts.begin() + column, Text());
    endInsertColumns();
}

int CListModel::ColumnFormat(int column) const {
    return column >= 0 && column < columnCount() ? m_formats[static_cast<std::size_t>(column)]
                                                 : LVCFMT_LEFT;
}

int CListModel::InsertRow(int position, const Text& text, int image, std::intptr_t data) {
    if (m_owner)
        return -1;
    if (m_formats.empty())
        InsertColumn(0, LVCFMT_LEFT);
    position = qBound(0, position, rowCount());
    beginInsertRows(QModelIndex(), position, position);
    auto row = std::make_unique<Row>();
    row->texts.push_back(text);
    row->data = data;
    row->image = image;
    m_rows.insert(m_rows.begin() + position, std::move(row));
    endInsertRows();
    return position;
}

bool CListModel::RemoveRow(int row) {
    if (m_owner || !IsRow(row))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

void CListModel::RemoveAll() {
    beginResetModel();
    m_rows.clear();
    if (m_owner)
        m_ownerCount = 0;
    endResetModel();
}

bool CListModel::SetText(int row, int column, const Text& text) {
    if (m_owner || !IsRow(row) || column < 0 || column >= columnCount())
        return false;
    std::vector<Text>& texts = m_rows[static_cast<std::size_t>(row)]->texts;
    if (static_cast<int>(texts.size()) <= column)
        texts.resize(static_cast<std::size_t>(column) + 1);
    texts[static_cast<std::size_t>(column)] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

bool CListModel::SetAccessibleName(int row, const Text& name) {
    if (m_owner || !IsRow(row))
        return false;
    m_rows[static_cast<std::size_t>(row)]->accessibleName = name;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::AccessibleTextRole});
    return true;
}

void CListModel::SetOwner(IListRows* owner) {
    beginResetModel();
    m_rows.clear();
    m_owner = owner;
    m_ownerCount = 0;
    endResetModel();
}

void CListModel::SetOwnerCount(int count) {
    if (!m_owner)
        return;
    count = qMax(0, count);
    // Rows come and go at the end, so that the view keeps its selection and scroll place.
    if (count > m_ownerCount) {
        beginInsertRows(QModelIndex(), m_ownerCount, count - 1);
        m_ownerCount = count;
        endInsertRows();
    } else if (count < m_ownerCount) {
        beginRemoveRows(QModelIndex(), count, m_ownerCount - 1);
        m_ownerCount = count;
        endRemoveRows();
    }
}

void CListModel::OwnerRowsChanged(int first, int last) {
    first = qMax(0, first);
    last = qMin(last, rowCount() - 1);
    if (!m_owner || first > last || columnCount() == 0)
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

Text CListModel::RowText(int row, int column) const {
    if (!IsRow(row) || column < 0 || column >= columnCount())
        return {};
    if (m_owner)
        return m_owner->RowText(row, column);
    const std::vector<Text>& texts = m_rows[static_cast<std::size_t>(row)]->texts;
    return column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                   : Text();
}

Text CListModel::AccessibleName(int row) const {
    if (!IsRow(row))
        return {};
    return m_owner ? m_owner->RowAccessibleName(row)
                   : m_rows[static_cast<std::size_t>(row)]->accessibleName;
}

std::intptr_t CListModel::RowData(int row) const {
    if (!IsRow(row))
        return 0;
    return m_owner ? m_owner->RowData(row) : m_rows[static_cast<std::size_t>(row)]->data;
}

int CListModel::RowImage(int row) const {
    if (!IsRow(row))
        return -1;
    return m_owner ? m_owner->RowImage(row) : m_rows[static_cast<std::size_t>(row)]->image;
}
