// The chooser screen over 10,000 contacts: opening it and narrowing the list as one types.
#include "platform/pim/chooser/contact_chooser_dlg.h"
#include "platform/pim/contacts_db.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kContacts = 10000;

CContactsDb& Contacts() {
    static QTemporaryDir dir;
    static CContactsDb db;
    if (!db.IsOpen()) {
        db.Open(dir.path() + QStringLiteral("/contacts.db"));
        std::vector<CContactCard> cards;
        for (int i = 0; i < kContacts; ++i) {
            CContactCard card;
            card.name = QStringLiteral("Contact %1 %2").arg(i % 97).arg(i);
            card.phones.push_back({QStringLiteral("+4915%1").arg(100000 + i), {}, {}});
            cards.push_back(card);
        }
        CImportResult result;
        db.Import(cards, &result);
    }
    return db;
}

// Runs the chooser; `act` works it once it is up, then it is cancelled.
void WithChooser(const std::function<void(CDialog*)>& act) {
    CContactChooserDlg screen(Contacts(), {});
    QTimer::singleShot(0, [&] {
        act(&screen);
        screen.EndDialog(2);
    });
    screen.DoModal(nullptr);
}

void BM_OpenChooser(benchmark::State& state) {
    for (auto _ : state)
        WithChooser([](CDialog* screen) { screen->Window()->repaint(); });
}

void BM_TypeToNarrow(benchmark::State& state) {
    WithChooser([&](CDialog* screen) {
        CEdit* search = screen->Edit(CContactChooserDlg::kSearchId);
        for (auto _ : state) {
            search->SetWindowText(QStringLiteral("c"));
            search->SetWindowText(QStringLiteral("co"));
            search->SetWindowText(QStringLiteral("contact 4"));
            search->SetWindowText({});
        }
        state.counters["rows"] = screen->ListView(CContactChooserDlg::kListId)->GetItemCount();
    });
}

BENCHMARK(BM_OpenChooser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeToNarrow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CDeviceWindow::Instance().show();
    Contacts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CDeviceWindow::Reset();
    return 0;
}
