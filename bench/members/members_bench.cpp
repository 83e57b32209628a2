// The members screen of a group of 100, 10,000 and 100,000 members, each opening beside its
// reference of the same size (one SQLite query into a plain QTreeWidget, in the same run).
#include "bench/support/first_paint.h"
#include "bench/support/screen_bench.h"
#include "contacts/contact_access.h"
#include "groups/members_dlg.h"
#include "platform/os/app_folder.h"
#include "platform/pim/contacts_db.h"
#include "platform/sqlite/sql_connection.h"
#include "platform/sqlite/sql_statement.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "resources/resource_catalogue.h"
#include "shell/sorted_name_rows.h"
#include "store/groups_db.h"
#include "store/members_db.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

const char* const kGiven[] = {"Anna",   "Björn",  "Chloé",   "Dmitri", "Émile",
                              "Fatima", "Giulia", "Hiroshi", "Inés",   "Jürgen"};
const char* const kFamily[] = {"Andersson", "Bianchi", "Costa",  "Dubois",  "Ekström",
                               "Fischer",   "García",  "Hansen", "Ivanova", "Jensen"};

const Text kGroupName = QStringLiteral("Choir");

// Names as in an address book: ten given names, ten family names, and a number.
Text ContactName(int i) {
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(kGiven[i % 10]), QString::fromUtf8(kFamily[(i / 10) % 10]))
        .arg(i);
}

// The members in the order they were added to the group.
std::size_t MemberAt(std::size_t k, std::size_t count) {
    return (k * 7919) % count;
}

// A device with `count` contacts of one number each and an application folder whose group
// "Choir" has every one of them as a member, added in an order unlike their names' order;
// written through the stores' own steps.
class CMembersDevice {
public:
    explicit CMembersDevice(int count) : m_count(count) {
        QDir().mkpath(AppDir());
        QDir().mkpath(DeviceDir());
        CContactsDb contacts;
        if (FAILED(contacts.Open(ContactsPath())))
            std::abort();
        std::vector<CContactCard> cards(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            CContactCard& card = cards[static_cast<std::size_t>(i)];
            card.name = ContactName(i);
            card.phones.push_back({QStringLiteral("+4915%1").arg(100000 + i), {}, {}});
        }
        CImportResult imported;
        std::vector<CEOID> oids;
        if (FAILED(contacts.Import(cards, &imported, &oids)) ||
            oids.size() != static_cast<std::size_t>(count))
            std::abort();
        // Each contact's one number is in its first slot.
        std::vector<ContactRef> refs;
        refs.reserve(oids.size());
        for (std::size_t k = 0; k < oids.size(); ++k)
            refs.push_back({oids[MemberAt(k, oids.size())], PhonePropId(1)});

        CAppFolderOverride folder(AppDir());
        CGroupsDb groups;
        CMembersDb members;
        if (groups.Open() != ERROR_SUCCESS ||
            groups.AddGroup(kGroupName, &m_groupId) != ERROR_SUCCESS ||
            members.Open() != ERROR_SUCCESS || members.AddMembers(m_groupId, refs) != ERROR_SUCCESS)
            std::abort();
    }

    Text AppDir() const { return m_root.path() + QStringLiteral("/app"); }
    Text DeviceDir() const { return m_root.path() + QStringLiteral("/device"); }
    Text ContactsPath() const { return DeviceDir() + QStringLiteral("/contacts.db"); }
    std::int32_t GroupId() const { return m_groupId; }
    int Count() const { return m_count; }

private:
    QTemporaryDir m_root;
    int m_count;
    std::int32_t m_groupId = 0;
};

// The device of `count` members, made when first asked for, and made the one the program
// works on: its folders, and a contact service already started on its contacts, as it is
// once the program is up.
CMembersDevice& UseDevice(int count) {
    static std::map<int, std::unique_ptr<CMembersDevice>> made;
    static std::unique_ptr<CAppFolderOverride> folder;
    static int current = -1;
    std::unique_ptr<CMembersDevice>& device = made[count];
    if (!device)
        device = std::make_unique<CMembersDevice>(count);
    if (current != count) {
        folder.reset();
        folder = std::make_unique<CAppFolderOverride>(device->AppDir());
        qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(device->DeviceDir()));
        ResetContactAppForTesting();
        if (FAILED(GetContactApp(nullptr)))
            std::abort();
        current = count;
    }
    return *device;
}

void BM_OpenMembers(benchmark::State& state) {
    CMembersDevice& device = UseDevice(static_cast<int>(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        CMembersDlg members(device.GroupId(), kGroupName);
        state.SetIterationTime(TimeOpening(members, &rows));
    }
    // Fewer rows would also mean that members were taken for gone and deleted.
    if (rows != device.Count())
        state.SkipWithError("not every member was listed");
    state.counters["rows"] = rows;
}

// The reference: the same contacts' names and numbers in name order, from one SQLite query
// into a plain QTreeWidget, to its first paint.
void BM_ReferenceMembers(benchmark::State& state) {
    CMembersDevice& device = UseDevice(static_cast<int>(state.range(0)));
    CSqlOpenOptions options;
    options.readOnly = true;
    int rows = 0;
    for (auto _ : state) {
        // Open already, as the screen finds the contact service.
        CSqlConnection db;
        if (FAILED(db.Open(device.ContactsPath(), options)))
            state.SkipWithError("the contacts did not open");
        QElapsedTimer timer;
        timer.start();
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.setHeaderHidden(true);
        tree.setUniformRowHeights(true);
        tree.resize(240, 280);
        CSqlStatement st(db, "SELECT c.name, p.number FROM contacts c"
                             " JOIN phones p ON p.oid = c.oid ORDER BY c.sort_key, c.name");
        QList<QTreeWidgetItem*> items;
        while (st.Step() == S_OK)
            items.append(new QTreeWidgetItem(QStringList{st.ColumnText(0), st.ColumnText(1)}));
        tree.addTopLevelItems(items);
        state.SetIterationTime(SecondsToFirstPaint(tree, timer));
        rows = tree.topLevelItemCount();
    }
    if (rows != device.Count())
        state.SkipWithError("not every contact was listed");
    state.counters["rows"] = rows;
}

// The screen's sort of the names alone, which no list of them in name order can do without.
void BM_SortMemberNames(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<CSortedNameRows::Row> named;
    for (std::size_t k = 0; k < count; ++k)
        named.push_back({static_cast<std::int32_t>(k + 1),
                         ContactName(static_cast<int>(MemberAt(k, count))), Text()});
    CSortedNameRows rows;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CSortedNameRows::Row> given = named;
        state.ResumeTiming();
        rows.Assign(std::move(given));
    }
    state.counters["rows"] = rows.Count();
}

// Each size's screen beside its reference.
BENCHMARK(BM_OpenMembers)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMembers)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMembers)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMembers)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMembers)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMembers)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortMemberNames)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const CScreenBench bench(argc, argv, &AppResources());
    const int result = CScreenBench::Run(argc, argv);
    ResetContactAppForTesting();
    return result;
}
