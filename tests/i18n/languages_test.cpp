#include "app/home_entries.h"
#include "platform/os/user_translation.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/application.h"
#include "shell/home_entry.h"
#include "tests/support/device_test.h"
#include "tests/support/screen_script.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The build tree's translations, where an installed program finds its own beside its bin.
const bool kTranslationsFolderSet =
    qputenv("VELOTEXT_TRANSLATIONS_DIR", VELOTEXT_BUILD_TRANSLATIONS);

// The locale variables as a user's session sets them; unset where absent.
struct Locale {
    const char* lang = nullptr;
    const char* lcMessages = nullptr;
    const char* lcAll = nullptr;
    const char* language = nullptr;
};

class CLocaleScope {
public:
    explicit CLocaleScope(const Locale& locale) {
        Set("LANG", locale.lang);
        Set("LC_MESSAGES", locale.lcMessages);
        Set("LC_ALL", locale.lcAll);
        Set("LANGUAGE", locale.language);
    }
    ~CLocaleScope() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    void Set(const char* name, const char* value) {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                       ? std::optional<QByteArray>(qgetenv(name))
                                       : std::nullopt);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

TEST(UserTranslationTest, PicksTheLanguageAsGettextDoes) {
    ASSERT_TRUE(kTranslationsFolderSet);
    const struct {
        Locale locale;
        QStringList wanted;
        const char* loaded;
    } cases[] = {
        {{}, {}, ""},
        {{"de_DE.UTF-8"}, {"de_DE"}, "de"},
        {{"fr_CA.UTF-8@euro"}, {"fr_CA"}, "fr"},
        {{"es_MX"}, {"es_MX"}, "es"},
        {{"C.UTF-8"}, {}, ""},
        {{"POSIX"}, {}, ""},
        {{"pt_BR.UTF-8"}, {"pt_BR"}, ""},
        {{"en_GB.UTF-8"}, {"en_GB"}, ""},
        // LC_MESSAGES over LANG, LC_ALL over both.
        {{"de_DE.UTF-8", "fr_FR.UTF-8"}, {"fr_FR"}, "fr"},
        {{"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"}, {"es_ES"}, "es"},
        {{"de_DE.UTF-8", nullptr, "C"}, {}, ""},
        // LANGUAGE names the order of preference, except under the C locale.
        {{"de_DE.UTF-8", nullptr, nullptr, "pt:es:de"}, {"pt", "es", "de", "de_DE"}, "es"},
        {{"de_DE.UTF-8", nullptr, nullptr, "en:de"}, {"en", "de", "de_DE"}, ""},
        {{nullptr, nullptr, nullptr, "fr"}, {}, ""},
    };
    for (const auto& c : cases) {
        const CLocaleScope scope(c.locale);
        SCOPED_TRACE(testing::Message() << (c.locale.lang ? c.locale.lang : "no LANG") << " / "
                                        << (c.locale.language ? c.locale.language : ""));
        EXPECT_EQ(CUserTranslation::WantedLanguages(), c.wanted);
        const CUserTranslation translation;
        EXPECT_EQ(translation.Language(), QString::fromLatin1(c.loaded));
    }
    const CLocaleScope none({});
    EXPECT_EQ(QCoreApplication::translate("Strings", "Message"), "Message")
        << "a translation outlived its object";
}

// What a user of each language meets on the home screen, in the composer's menu (an item of
// old and the one that sends later) and in the box that asks before the recipients are cleared.
struct Expected {
    const char* name;
    Locale locale;
    std::vector<Text> rows;
    std::vector<Text> menuItems;
    Text question;
    Text yes;
};

class LanguagesTest : public CDeviceTest, public testing::WithParamInterface<Expected> {
protected:
    void TearDown() override {
        for (int row = 0; row < kHomeEntryCount; ++row)
            SetHomeEntryOpener(row, {});
        CDeviceTest::TearDown();
    }
};

TEST_P(LanguagesTest, TheScreensSpeakTheUsersLanguage) {
    const Expected& expected = GetParam();
    const CLocaleScope scope(expected.locale);
    // As the program starts: the translation first, then the screens.
    const CUserTranslation translation;
    RegisterHomeEntries();

    bool asked = false;
    CScreenScript script;
    script.When(IDD_VELOTEXT_DIALOG, [&](CDialog* home) {
        CListView* list = home->ListView(IDC_LIST);
        ASSERT_NE(list, nullptr);
        std::vector<Text> rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row, 0));
        EXPECT_EQ(rows, expected.rows);
        Device().SaveScreenshot(QStringLiteral("home-%1").arg(expected.name));

        CScreenScript composerScript;
        composerScript.When(IDD_SEND_STATUS, [&](CDialog* composer) {
            Device().SaveScreenshot(QStringLiteral("composer-%1").arg(expected.name));
            CMenuBar* bar = composer->MenuBar();
            ASSERT_NE(bar, nullptr);
            QMenu* menu = bar->Popup(0);
            ASSERT_NE(menu, nullptr);
            QStringList items;
            for (const QAction* action : menu->actions())
                items << action->text();
            for (const Text& item : expected.menuItems)
                EXPECT_TRUE(items.contains(item)) << items.join(u", ").toStdString();

            CScreenScript box;
            box.When(0, [&](CDialog* shown) {
                asked = true;
                CStatic* text = shown->Static(0xFFFF);
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->WindowText(), expected.question);
                auto* yes = dynamic_cast<CButton*>(shown->GetDlgItem(IDYES));
                ASSERT_NE(yes, nullptr);
                EXPECT_EQ(yes->text(), expected.yes);
                Device().SaveScreenshot(QStringLiteral("question-%1").arg(expected.name));
                Device().PressKey(shown->GetDlgItem(IDNO), Qt::Key_Return);
            });
            Device().ChoosePopupItem(0, ID_CLEAR_RECIPIENTS);
            EXPECT_TRUE(box.Done());
            Device().PressX();
        });
        Device().TapRow(list, 0);
        EXPECT_TRUE(composerScript.Done());
        Device().PressX();
    });
    RunHomeScreen(QString());
    EXPECT_TRUE(asked);
}

INSTANTIATE_TEST_SUITE_P(
    , LanguagesTest,
    testing::Values(Expected{"en",
                             {},
                             {"Message", "Groups", "Drafts", "History"},
                             {"Clear Recepients", "Send Later\u2026"},
                             "Are you sure you want to clear?",
                             "&Yes"},
                    Expected{"de",
                             {"de_DE.UTF-8"},
                             {"Nachricht", "Gruppen", "Entwürfe", "Verlauf"},
                             {"Empfänger leeren", "Später senden\u2026"},
                             "Möchten Sie wirklich alles leeren?",
                             "&Ja"},
                    Expected{"fr",
                             {"fr_FR.UTF-8"},
                             {"Message", "Groupes", "Brouillons", "Historique"},
                             {"Retirer les destinataires", "Envoyer plus tard\u2026"},
                             "Voulez-vous vraiment tout vider\u00a0?",
                             "&Oui"},
                    Expected{"es",
                             {"es_ES.UTF-8"},
                             {"Mensaje", "Grupos", "Borradores", "Historial"},
                             {"Quitar los destinatarios", "Enviar más tarde\u2026"},
                             "¿Seguro que desea vaciarlo todo?",
                             "&Sí"}),
    [](const testing::TestParamInfo<Expected>& info) { return std::string(info.param.name); });

} // namespace
