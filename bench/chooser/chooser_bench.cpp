// The chooser screen over many contacts: opening it, and one keystroke that narrows the list.
#include "bench/support/screen_bench.h"
#include "platform/pim/chooser/contact_chooser_dlg.h"
#include "platform/pim/contacts_db.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const char* const kGiven[] = {"Anna",   "Björn",  "Chloé",   "Dmitri", "Émile",
                              "Fatima", "Giulia", "Hiroshi", "Inés",   "Jürgen"};
const char* const kFamily[] = {"Andersson", "Bianchi", "Costa",  "Dubois",  "Ekström",
                               "Fischer",   "García",  "Hansen", "Ivanova", "Jensen"};

// A contacts database of its own for each size, made once: names like an address book's,
// one to three numbers each, every tenth contact without a number.
CContactsDb& Contacts(int count) {
    struct CSized {
        QTemporaryDir dir;
        CContactsDb db;
    };
    static std::map<int, std::unique_ptr<CSized>> made;
    auto& slot = made[count];
    if (!slot) {
        slot = std::make_unique<CSized>();
        if (FAILED(slot->db.Open(slot->dir.path() + QStringLiteral("/contacts.db"))))
            std::abort();
        std::vector<CContactCard> cards;
        cards.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            CContactCard card;
            card.name = QStringLiteral("%1 %2 %3")
                            .arg(QString::fromUtf8(kGiven[i % 10]),
                                 QString::fromUtf8(kFamily[(i / 10) % 10]))
                            .arg(i);
            const int phones = i % 10 == 9 ? 0 : 1 + i % 3;
            for (int p = 0; p < phones; ++p)
                card.phones.push_back({QStringLiteral("+4915%1").arg(100000 + i * 3 + p), {}, {}});
            cards.push_back(card);
        }
        CImportResult result;
        if (FAILED(slot->db.Import(cards, &result)))
            std::abort();
    }
    return slot->db;
}

// Runs the chooser; `act` works it once it is up, then it is cancelled.
void WithChooser(CContactsDb& db, const std::function<void(CDialog*)>& act) {
    CContactChooserDlg screen(db, {});
    QTimer::singleShot(0, [&] {
        act(&screen);
        screen.EndDialog(2);
    });
    screen.DoModal(nullptr);
}

void BM_OpenChooser(benchmark::State& state) {
    CContactsDb& db = Contacts(static_cast<int>(state.range(0)));
    for (auto _ : state)
        WithChooser(db, [](CDialog* screen) { screen->Window()->repaint(); });
}

// A first letter that keeps most contacts, a second that narrows, a search that keeps few,
// a number's digits, and clearing the field again.
const std::vector<Text> kTyping = {QStringLiteral("a"), QStringLiteral("an"),
                                   QStringLiteral("anna ander"), QStringLiteral("4915 1000"),
                                   Text()};
// The slowest keystrokes: searches that nothing matches walk every contact.
const std::vector<Text> kTypingNothing = {QStringLiteral("zq"), QStringLiteral("zqx")};

// One keystroke per iteration, each leaving the search field at the next of typed.
void BM_Keystroke(benchmark::State& state, const std::vector<Text>* typed) {
    CContactsDb& db = Contacts(static_cast<int>(state.range(0)));
    WithChooser(db, [&](CDialog* screen) {
        CEdit* search = screen->Edit(CContactChooserDlg::kSearchId);
        std::size_t i = 0;
        for (auto _ : state) {
            search->SetWindowText((*typed)[i]);
            i = (i + 1) % typed->size();
        }
    });
}

// The database's part of the same keystrokes when every match is listed at once.
void BM_FindPickable(benchmark::State& state) {
    CContactsDb& db = Contacts(static_cast<int>(state.range(0)));
    std::vector<CContactSummary> rows;
    std::size_t i = 0;
    for (auto _ : state) {
        db.FindPickable(kTyping[i], &rows);
        i = (i + 1) % kTyping.size();
    }
}

BENCHMARK(BM_FindPickable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChooser)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, typing, &kTyping)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, matching_nothing, &kTypingNothing)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const CScreenBench bench(argc, argv, nullptr);
    return CScreenBench::Run(argc, argv);
}
