#include "drafts/drafts_dlg.h"

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "tests/drafts/drafts_files.h"
#include "tests/support/device_test.h"
#include "tests/support/screen_script.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace {

const Text kCurrent = QStringLiteral("Good day to you!");

struct Outcome {
    int code = 0;
    std::int32_t chosenId = -1;
};

class DraftsScreenTest : public CDeviceTest {
protected:
    QString DraftsPath() const { return AppDir() + QStringLiteral("/Drafts"); }
    void WriteDrafts(const std::vector<DraftFileRecord>& records) {
        ASSERT_TRUE(WriteWholeFile(DraftsPath(), DraftFileBytes(records)));
    }
    std::vector<DraftFileRecord> FileRecords() const {
        return ParseDraftFile(ReadWholeFile(DraftsPath()));
    }

    // Opens the drafts screen, lets `act` work on it, and ends it with X unless `act` did.
    Outcome Run(bool selectMode, const std::function<void(CDialog*, CListView*)>& act) {
        return RunWithEditor(selectMode, act, {});
    }

    // For tests that queue editor steps behind the drafts screen: the screen's step first.
    Outcome RunWithEditor(bool selectMode, const std::function<void(CDialog*, CListView*)>& act,
                          const std::vector<std::function<void(CDialog*)>>& editorSteps) {
        CScreenScript script;
        CDraftsDlg drafts;
        drafts.m_selectMode = selectMode;
        bool ran = false;
        script.When(IDD_DRAFTS, [&](CDialog* active) {
            ran = true;
            CListView* list = active->ListView(IDC_LIST);
            ASSERT_NE(list, nullptr);
            act(active, list);
            if (active->IsWindow() && Device().Active() == active)
                Device().PressX();
        });
        for (const auto& step : editorSteps)
            script.When(IDD_DRAFT_INFO, step);
        Outcome outcome;
        outcome.code = drafts.DoModal(nullptr);
        outcome.chosenId = drafts.m_chosenId;
        EXPECT_TRUE(ran) << "the drafts screen never came up";
        return outcome;
    }

    static std::vector<Text> Rows(const CListView* list, int column = 0) {
        std::vector<Text> rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row, column));
        return rows;
    }
    static std::vector<std::int32_t> RowIds(const CListView* list) {
        std::vector<std::int32_t> ids;
        for (int row = 0; row < list->GetItemCount(); ++row)
            ids.push_back(static_cast<std::int32_t>(list->GetItemData(row)));
        return ids;
    }
    static int SelectedRows(const CListView* list) {
        int selected = 0;
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemState(row, LVIS_SELECTED))
                ++selected;
        return selected;
    }

    // Makes the device as wide as it takes for the list's client area to be `width` pixels.
    void FitListWidth(CListView* list, int width) {
        CDeviceWindow& device = CDeviceWindow::Instance();
        for (int attempt = 0; attempt < 3 && list->ClientWidth() != width; ++attempt) {
            device.resize(device.width() + width - list->ClientWidth(), device.height());
            Device().Settle();
        }
        ASSERT_EQ(list->ClientWidth(), width);
    }

    // An editor step: replace the text with `text` (line breaks as '\n') and press a key.
    enum class End { Done, Ok, Cancel, X };
    std::function<void(CDialog*)> Edit(const Text& text, End end, Text* seen = nullptr) {
        return [this, text, end, seen](CDialog* editor) {
            CEdit* edit = editor->Edit(IDC_DRAFT_TEXT);
            ASSERT_NE(edit, nullptr);
            if (seen)
                *seen = edit->WindowText();
            Device().PressKey(edit, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty())
                Device().PressKey(edit, Qt::Key_Delete);
            else
                Device().Type(edit, text);
            switch (end) {
            case End::Done:
                Device().PressSoftKey(0);
                break;
            case End::Ok:
                Device().PressOk();
                break;
            case End::Cancel:
                Device().PressSoftKey(1);
                break;
            case End::X:
                editor->SendCommand(IDCANCEL);
                break;
            }
        };
    }
};

TEST_F(DraftsScreenTest, FirstRunCreatesTheCurrentMessageAndListsNothing) {
    for (bool selectMode : {false, true}) {
        SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
        QFile::remove(DraftsPath());
        const Outcome outcome = Run(selectMode, [&](CDialog* screen, CListView* list) {
            EXPECT_EQ(screen->WindowText(), QStringLiteral("Drafts"));
            EXPECT_EQ(list->GetItemCount(), 0);
            EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDCANCEL);
            CMenuBar* bar = Device().ActiveMenuBar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("New"));
            EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Delete"));
        });
        EXPECT_EQ(outcome.code, IDCANCEL);
        EXPECT_EQ(outcome.chosenId, 0);
        const QByteArray bytes = ReadWholeFile(DraftsPath());
        EXPECT_EQ(bytes, DraftBytes(1, kCurrent));
        EXPECT_EQ(QFile::permissions(DraftsPath()) & (QFile::ReadGroup | QFile::ReadOther), 0);

        // The current message alone is still nothing to list.
        Run(selectMode, [&](CDialog*, CListView* list) { EXPECT_EQ(list->GetItemCount(), 0); });
        EXPECT_EQ(ReadWholeFile(DraftsPath()), bytes);
    }
}

TEST_F(DraftsScreenTest, RowsShowFlattenedTextsInTextOrder) {
    WriteDrafts({{1, QStringLiteral("Current\r\nmessage")},
                 {2, QStringLiteral("zebra crossing")},
                 {3, QStringLiteral("Meet at\r\nthe station")},
                 {5, QStringLiteral("apple")},
                 {8, QStringLiteral("lone\rcr and\nlf, pair\r\r\n")}});
    const QByteArray before = ReadWholeFile(DraftsPath());
    const std::vector<Text> shown = {
        QStringLiteral("apple"), QStringLiteral("lone\rcr and\nlf, pair\r "),
        QStringLiteral("Meet at the station"), QStringLiteral("zebra crossing")};
    const std::vector<std::int32_t> ids = {5, 8, 3, 2};

    Run(false, [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), shown);
        EXPECT_EQ(RowIds(list), ids);
        EXPECT_EQ(list->ColumnCount(), 2);
        EXPECT_EQ(Rows(list, 1), std::vector<Text>(4, QStringLiteral(">")));
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRows(list), 1);
        EXPECT_TRUE(list->GetItemState(0, LVIS_FOCUSED));
        EXPECT_EQ(list->GetItemImage(0), 0);
        Device().SaveScreenshot(QStringLiteral("drafts_browse"));
    });
    Run(true, [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), shown);
        EXPECT_EQ(list->ColumnCount(), 1);
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRows(list), 1);
        Device().SaveScreenshot(QStringLiteral("drafts_select"));
    });
    EXPECT_EQ(ReadWholeFile(DraftsPath()), before) << "showing the list writes nothing";
}

} // namespace
