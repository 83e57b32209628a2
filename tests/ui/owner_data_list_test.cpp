#include "platform/ui/dialog.h"
#include "platform/ui/list_rows.h"
#include "platform/ui/list_view.h"
#include "platform/ui/resource_types.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/ui_constants.h"
#include "tests/support/device_test.h"
#include "tests/support/test_resources.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kScreen = 9110;
constexpr int kList = 10;

const Text kWords[] = {QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("cherry"),
                       QStringLiteral("date"), QStringLiteral("elder")};

// Rows the test owns: "cherry 12" and so on, with the row's number as its data. It notes
// every row it was asked about.
class CTestRows : public IListRows {
public:
    Text RowText(int row, int column) override {
        m_asked.insert(row);
        if (column == 1)
            return QString::number(row * 10);
        return m_prefix + kWords[row % 5] + QLatin1Char(' ') + QString::number(row);
    }
    std::intptr_t RowData(int row) override { return 1000 + row; }
    Text RowAccessibleName(int row) override {
        return QStringLiteral("row %1 of the test").arg(row);
    }

    Text m_prefix;
    std::set<int> m_asked;
};

// A screen with one owner-data list, as a screen of thousands of rows sets it up.
class COwnerDataScreen : public CDialog {
public:
    explicit COwnerDataScreen(int rows) : CDialog(kScreen), m_rowCount(rows) {}
    CTestRows m_rows;
    std::vector<std::pair<int, int>> m_notifies;

protected:
    bool OnInitDialog() override {
        CListView* list = ListView(kList);
        list->SetExtendedListViewStyle(LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, LVCFMT_LEFT, 120);
        list->InsertColumn(1, LVCFMT_RIGHT, 60);
        list->SetOwnerData(&m_rows);
        list->SetItemCount(m_rowCount);
        SHInitDialog(this, SHIDIF_CANCELBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
        list->setFocus(Qt::OtherFocusReason);
        return false;
    }
    void OnDestroy() override { ListView(kList)->SetOwnerData(nullptr); }
    bool OnCommand(int id, int /*code*/) override {
        if (id != IDOK && id != IDCANCEL)
            return false;
        EndDialog(id);
        return true;
    }
    bool OnNotify(int /*control*/, int code, int item) override {
        m_notifies.emplace_back(code, item);
        return true;
    }

private:
    int m_rowCount;
};

class OwnerDataListTest : public CDeviceTest {
protected:
    void SetUp() override {
        CDeviceTest::SetUp();
        m_resources = std::make_unique<CTestResources>();
        m_resources->AddDialog(
            kScreen, QStringLiteral("Rows"), 116, 150,
            {CTestResources::Control(kList, WC_LISTVIEW, 2, 2, 110, 140,
                                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP)});
    }
    void TearDown() override {
        m_resources.reset();
        CDeviceTest::TearDown();
    }
    void Run(int rows, const std::function<void(COwnerDataScreen&, CListView*)>& act) {
        COwnerDataScreen screen(rows);
        RunScreen(screen, [&] { act(screen, screen.ListView(kList)); });
    }
    std::unique_ptr<CTestResources> m_resources;
};

int VisibleRows(CListView* list) {
    int rows = 0;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (!list->ItemRect(row).intersects(list->viewport()->rect()))
            break;
        ++rows;
    }
    return rows;
}

TEST_F(OwnerDataListTest, OnlyTheRowsOnScreenAreAskedForAndTheListReadsThemBack) {
    Run(100000, [&](COwnerDataScreen& screen, CListView* list) {
        EXPECT_TRUE(list->IsOwnerData());
        ASSERT_EQ(list->GetItemCount(), 100000);
        list->repaint();
        EXPECT_FALSE(screen.m_rows.m_asked.empty()) << "the rows on screen were painted";
        EXPECT_LT(screen.m_rows.m_asked.size(), 200u) << "rows off screen were asked for";
        EXPECT_EQ(list->GetItemText(99999, 0), QStringLiteral("elder 99999"));
        EXPECT_EQ(list->GetItemText(7, 1), QStringLiteral("70"));
        EXPECT_EQ(list->GetItemData(42), 1042);
        EXPECT_EQ(list->GetItemAccessibleName(3), QStringLiteral("row 3 of the test"));
        // Rows of their own are not taken beside the owner's.
        EXPECT_EQ(list->InsertItem(0, QStringLiteral("x"), 0, 0), -1);
        EXPECT_FALSE(list->SetItemText(0, 0, QStringLiteral("x")));
        EXPECT_FALSE(list->DeleteItem(0));
        EXPECT_EQ(list->GetItemCount(), 100000);
    });
}

TEST_F(OwnerDataListTest, KeysMoveTheSelectionAndScrollAsInAFilledList) {
    Run(1000, [&](COwnerDataScreen& screen, CListView* list) {
        Device().TapRow(list, 2);
        EXPECT_EQ(list->GetSelectedIndex(), 2);
        Device().PressKey(list, Qt::Key_Down);
        EXPECT_EQ(list->GetSelectedIndex(), 3);
        Device().PressKey(list, Qt::Key_Up);
        Device().PressKey(list, Qt::Key_Up);
        EXPECT_EQ(list->GetSelectedIndex(), 1);
        const int page = VisibleRows(list);
        ASSERT_GT(page, 2);
        Device().PressKey(list, Qt::Key_PageDown);
        EXPECT_GT(list->GetSelectedIndex(), 1 + page / 2);
        Device().PressKey(list, Qt::Key_End);
        EXPECT_EQ(list->GetSelectedIndex(), 999);
        EXPECT_TRUE(list->ItemRect(999).intersects(list->viewport()->rect()))
            << "the last row was scrolled into view";
        EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        Device().PressKey(list, Qt::Key_PageUp);
        EXPECT_LT(list->GetSelectedIndex(), 999 - page / 2);
        Device().PressKey(list, Qt::Key_Home);
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        // Type-to-find goes to the next row that begins with what was typed.
        Device().TypeOnKeyboard(QStringLiteral("c"));
        EXPECT_EQ(list->GetSelectedIndex(), 2);
        EXPECT_EQ(list->GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED),
                  LVIS_SELECTED | LVIS_FOCUSED);
        Device().PressEnter(list);
        EXPECT_EQ(screen.m_notifies.back(), (std::pair{NM_RETURN, 2}));
        EXPECT_EQ(screen.m_notifies.front(), (std::pair{NM_CLICK, 2}));
    });
}

TEST_F(OwnerDataListTest, TheSelectionStaysWhenTheRowsChangeAndMovesUpWhenItsRowGoes) {
    Run(1000, [&](COwnerDataScreen& screen, CListView* list) {
        Device().TapRow(list, 5);
        ASSERT_EQ(list->GetSelectedIndex(), 5);
        // What the rows say changed: the list shows it, the selection stays.
        screen.m_rows.m_prefix = QStringLiteral("new ");
        list->RedrawItems(0, 999);
        EXPECT_EQ(list->GetItemText(5, 0), QStringLiteral("new apple 5"));
        EXPECT_EQ(list->GetSelectedIndex(), 5);
        // Rows came at the end.
        list->SetItemCount(2000);
        EXPECT_EQ(list->GetItemCount(), 2000);
        EXPECT_EQ(list->GetSelectedIndex(), 5);
        Device().PressKey(list, Qt::Key_End);
        EXPECT_EQ(list->GetSelectedIndex(), 1999);
        // Rows went, and the selected one with them: the last row takes the selection.
        list->SetItemCount(300);
        EXPECT_EQ(list->GetSelectedIndex(), 299);
        EXPECT_EQ(list->GetItemState(299, LVIS_SELECTED | LVIS_FOCUSED),
                  LVIS_SELECTED | LVIS_FOCUSED);
        Device().PressKey(list, Qt::Key_Up);
        EXPECT_EQ(list->GetSelectedIndex(), 298);
        // Rows went below the selected one: it stays.
        list->SetItemCount(299);
        EXPECT_EQ(list->GetSelectedIndex(), 298);
        int selected = 0;
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemState(row, LVIS_SELECTED))
                ++selected;
        EXPECT_EQ(selected, 1);
    });
}

TEST_F(OwnerDataListTest, AnEmptyListTakesKeysAndTapsAndRowsMayComeLater) {
    Run(0, [&](COwnerDataScreen& screen, CListView* list) {
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_EQ(list->GetSelectedIndex(), -1);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown})
            Device().PressKey(list, key);
        Device().TypeOnKeyboard(QStringLiteral("b"));
        Device().TapBelowRows(list);
        Device().PressEnter(list);
        EXPECT_EQ(list->GetSelectedIndex(), -1);
        EXPECT_EQ(screen.m_notifies,
                  (std::vector<std::pair<int, int>>{{NM_CLICK, -1}, {NM_RETURN, -1}}));
        EXPECT_EQ(list->GetItemText(0, 0), Text());
        EXPECT_EQ(list->GetItemData(0), 0);
        EXPECT_TRUE(screen.m_rows.m_asked.empty()) << "a row outside the count was asked for";
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->tableInterface(), nullptr);
        EXPECT_EQ(tree->tableInterface()->rowCount(), 0);
        // The first rows come in.
        list->SetItemCount(3);
        EXPECT_EQ(tree->tableInterface()->rowCount(), 3);
        Device().PressKey(list, Qt::Key_Down);
        EXPECT_GE(list->GetSelectedIndex(), 0);
        // And all go again.
        list->SetItemCount(0);
        EXPECT_EQ(list->GetSelectedIndex(), -1);
        EXPECT_EQ(tree->tableInterface()->rowCount(), 0);
    });
}

TEST_F(OwnerDataListTest, AScreenReaderHearsTheCountTheRowsOnScreenAndTheSelectedOne) {
    Run(5000, [&](COwnerDataScreen&, CListView* list) {
        Device().TapRow(list, 1);
        Device().PressKey(list, Qt::Key_Down);
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(tree, nullptr);
        QAccessibleTableInterface* table = tree->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 5000);
        EXPECT_EQ(table->columnCount(), 2);
        const int onScreen = VisibleRows(list);
        ASSERT_GT(onScreen, 1);
        for (int row = 0; row < onScreen; ++row) {
            QAccessibleInterface* cell = table->cellAt(row, 0);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("row %1 of the test").arg(row));
        }
        ASSERT_NE(table->cellAt(0, 1), nullptr);
        EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("0"));
        const QList<QAccessibleInterface*> selected = table->selectedCells();
        ASSERT_FALSE(selected.isEmpty());
        EXPECT_EQ(selected.first()->text(QAccessible::Name), QStringLiteral("row 2 of the test"));
        EXPECT_TRUE(selected.first()->state().selected);
        EXPECT_EQ(table->selectedRowCount(), 1);
    });
}

} // namespace
