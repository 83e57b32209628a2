#pragma once

#include "platform/ui/control.h"
#include "platform/ui/image_list.h"

#include <QTableView>

#include <cstdint>

class CListModel;
class IListRows;

// The order of a sorted list: case folded first, then case; below zero when a comes first.
int CompareRowTexts(const Text& a, const Text& b);

// The report-view list of the device: no header, single selection shown also without
// focus, columns with widths and alignment, row data, small images. A sorted list places a
// row by its column-0 text when it is inserted and never moves it afterwards.
//
// Filled, it holds its rows (for short lists). With owner data it holds only a row count and
// asks the owner for each row it paints, reads out or searches; selection, keys, scrolling
// and the screen reader work the same, and the cost follows what is on screen:
//
//     list->SetOwnerData(this);          // this: an IListRows
//     list->SetItemCount(rows);          // rows come and go at the end
//     list->RedrawItems(0, rows - 1);    // what they say changed
//
// A table underneath, with rows of one height: unlike a tree it keeps nothing per row, so
// opening a list of many rows costs what opening a short one does.
class CListView : public QTableView, public CControl {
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
    int ColumnCount() const;

    // Inserts at index (or at its sorted place); the row's final index, -1 on failure.
    int InsertItem(int index, const Text& text, int image, std::intptr_t data);
    bool SetItemText(int row, int column, const Text& text);
    Text GetItemText(int row, int column) const;
    // What a screen reader says for the row, in place of its first column's text.
    bool SetItemAccessibleName(int row, const Text& name);
    Text GetItemAccessibleName(int row) const;
    std::intptr_t GetItemData(int row) const;
    int GetItemImage(int row) const;
    // The row's first column takes the width of every column (a line that is not a row).
    void SpanItem(int row);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const;

    // Owner data: the owner outlives the list or is taken back with nullptr first.
    void SetOwnerData(IListRows* rows);
    bool IsOwnerData() const;
    // A selected row beyond the new count hands the selection to the last row.
    void SetItemCount(int count);
    void RedrawItems(int first, int last);

    int GetSelectedIndex() const;
    bool SetItemState(int row, std::uint32_t state, std::uint32_t mask);
    std::uint32_t GetItemState(int row, std::uint32_t mask) const;
    bool EnsureVisible(int row, bool partialOk);
    int HitTest(const QPoint& viewportPos) const;
    QRect ItemRect(int row) const;
    int ClientWidth() const;
    bool IsSorted() const { return m_sorted; }

    void reset() override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int SortedPosition(const Text& text) const;
    QModelIndex RowIndex(int row) const;
    void UpdateRowHeight();

    CListModel* m_model;
    bool m_sorted;
    bool m_pressedOnRow = false;
};
