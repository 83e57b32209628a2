#pragma once

#include <vector>

class CListView;

// Columns that share the list's width in fixed parts (each a fraction of it).
void InsertShareColumns(CListView* list, const std::vector<double>& shares);
void ResizeShareColumns(CListView* list, const std::vector<double>& shares);
