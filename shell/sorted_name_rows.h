#pragma once

#include "platform/os/text.h"
#include "platform/ui/list_rows.h"
#include "platform/ui/list_view.h"

#include <QPointer>

#include <cstdint>
#include <vector>

// The rows of a list sorted by name that may hold thousands (recipients, members), kept by
// the screen and painted by an owner-data list as it asks for them. A row is placed by its
// name when it comes and stays there, as in a sorted filled list; its second column is its
// own text (a status) or the same text for every row (a marker).
//
//     CSortedNameRows rows(kListMarker);
//     rows.Attach(list);
//     rows.Assign(std::move(named));      // sorted once, one count for the list
//     const int at = rows.Insert(id, name);
class CSortedNameRows : public IListRows {
public:
    struct Row {
        std::int32_t id = 0;
        Text name;
        Text second;
    };

    explicit CSortedNameRows(Text everyRowSecond = Text());
    ~CSortedNameRows() override;
    CSortedNameRows(const CSortedNameRows&) = delete;
    CSortedNameRows& operator=(const CSortedNameRows&) = delete;

    // The list asks this object for its rows from now on, until Detach.
    void Attach(CListView* list);
    void Detach();

    // Takes rows in the order they came: equal names keep that order. The index of the last
    // one given, -1 for none.
    int Assign(std::vector<Row> rows);
    // The row's index: behind every row whose name sorts before or equal to it.
    int Insert(std::int32_t id, const Text& name);
    // The row now at its place, or the last one, becomes the selected one.
    void Remove(int row);
    void Clear();
    void SetName(int row, const Text& name);
    void SetSecond(int row, const Text& text);
    // Tells the list to paint the rows again: after SetSecond of many rows.
    void Repaint(int first, int last);

    int Count() const { return static_cast<int>(m_rows.size()); }
    std::int32_t Id(int row) const;

    Text RowText(int row, int column) override;
    std::intptr_t RowData(int row) override;

private:
    bool IsRow(int row) const { return row >= 0 && row < Count(); }
    int UpperBound(const Text& name) const;
    void Recount(int firstChanged);

    QPointer<CListView> m_list;
    Text m_everyRowSecond;
    std::vector<Row> m_rows;
};
