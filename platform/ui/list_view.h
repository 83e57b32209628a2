#pragma once

#include "platform/ui/control.h"
#include "platform/ui/image_list.h"

#include <QTreeWidget>

#include <cstdint>
#include <vector>

// The report-view list of the device: no header, single selection shown also without
// focus, columns with widths and alignment, row data, small images. A sorted list places a
// row by its column-0 text when it is inserted and never moves it afterwards.
class CListView : public QTreeWidget, public CControl {
    Q_OBJECT
public:
    CListView(ICommandTarget* dialog, int id, std::uint32_t style, QWidget* parent);

    QWidget* Widget() override { return this; }
    Text WindowText() const override { return {}; }
    void SetWindowText(const Text& /*text*/) override {}

    void SetExtendedListViewStyle(std::uint32_t style);
    void SetImageList(const CImageList& images);
    int InsertColumn(int column, int format, int width);
    bool SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    int ColumnCount() const { return columnCount(); }

    // Inserts at index (or at its sorted place); the row's final index, -1 on failure.
    int InsertItem(int index, const Text& text, int image, std::intptr_t data);
    bool SetItemText(int row, int column, const Text& text);
    Text GetItemText(int row, int column) const;
    // What a screen reader says for the row, in place of its first column's text.
    bool SetItemAccessibleName(int row, const Text& name);
    Text GetItemAccessibleName(int row) const;
    std::intptr_t GetItemData(int row) const;
    int GetItemImage(int row) const;
    bool SetItemImage(int row, int image);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return topLevelItemCount(); }

    int GetSelectedIndex() const;
    bool SetItemState(int row, std::uint32_t state, std::uint32_t mask);
    std::uint32_t GetItemState(int row, std::uint32_t mask) const;
    bool EnsureVisible(int row, bool partialOk);
    int HitTest(const QPoint& viewportPos) const;
    QRect ItemRect(int row) const;
    int ClientWidth() const;
    bool IsSorted() const { return m_sorted; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int SortedPosition(const Text& text) const;

    CImageList m_images;
    std::vector<int> m_formats;
    bool m_sorted;
    bool m_pressedOnRow = false;
};
