#pragma once

#include "platform/os/text.h"
#include "platform/ui/image_list.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <vector>

class IListRows;

// The rows behind a CListView: either held here, row by row (filled), or asked of their
// owner whenever the view needs one (owner data), so that the cost follows what is shown.
class CListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CListModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

    void SetImages(const CImageList& images);
    void InsertColumn(int column, int format);
    int ColumnFormat(int column) const;

    // Filled rows.
    int InsertRow(int position, const Text& text, int image, std::intptr_t data);
    bool RemoveRow(int row);
    void RemoveAll();
    bool SetText(int row, int column, const Text& text);
    bool SetAccessibleName(int row, const Text& name);

    // Owner data; the filled rows are dropped. Null goes back to filled rows.
    void SetOwner(IListRows* owner);
    bool IsOwnerData() const { return m_owner != nullptr; }
    void SetOwnerCount(int count);
    void OwnerRowsChanged(int first, int last);

    Text RowText(int row, int column) const;
    Text AccessibleName(int row) const;
    std::intptr_t RowData(int row) const;
    int RowImage(int row) const;

private:
    struct Row {
        std::vector<Text> texts;
        std::intptr_t data = 0;
        int image = -1;
        Text accessibleName;
    };

    bool IsRow(int row) const { return row >= 0 && row < rowCount(); }

    CImageList m_images;
    std::vector<int> m_formats;
    // Held by pointer: a row put in among thousands moves pointers, not rows.
    std::vector<std::unique_ptr<Row>> m_rows;
    IListRows* m_owner = nullptr;
    int m_ownerCount = 0;
};
