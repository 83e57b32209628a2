// The composer over a large address book: opening it with 10,000 recipients among 50,000
// member records and 100,000 contacts, beside one query into a plain QTreeWidget at a tenth
// of that, and a Send to 1,000 and to 10,000 recipients up to the
// result screen (also to 100 and 100,000), also with fields in the text; and queuing a text
// with fields to 10,000.
#include "bench/support/first_paint.h"
#include "bench/support/screen_bench.h"
#include "contacts/contact_access.h"
#include "platform/messaging/sms/message_fields.h"
#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/store/sqlite_messaging.h"
#include "platform/os/app_folder.h"
#include "platform/os/module_path.h"
#include "platform/pim/contacts_db.h"
#include "platform/sqlite/sql_connection.h"
#include "platform/sqlite/sql_statement.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "resources/resource_catalogue.h"
#include "send/outbox_writer.h"
#include "send/recipient_list.h"
#include "send/send_status_dlg.h"
#include "store/drafts_db.h"
#include "store/members_db.h"
#include "store/record_codec.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kContacts = 100000;

// An application folder and a device folder of their own, with kContacts contacts.
class CBenchDevice {
public:
    CBenchDevice() {
        QDir().mkpath(AppDir());
        QDir().mkpath(DeviceDir());
        m_module = std::make_unique<CModulePathOverride>(AppDir() + QStringLiteral("/velotext"));
        m_appFolder = std::make_unique<CAppFolderOverride>(AppDir());
        qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(DeviceDir()));
        // The messaging application is started after each Send; here it does nothing.
        QFile tmail(AppDir() + QStringLiteral("/tmail"));
        if (!tmail.open(QIODevice::WriteOnly))
            std::abort();
        tmail.write("#!/bin/sh\nexit 0\n");
        tmail.close();
        tmail.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        CContactsDb db;
        std::vector<CContactCard> cards;
        for (int i = 0; i < kContacts; ++i) {
            CContactCard card;
            card.name = QStringLiteral("Contact %1 %2").arg(i % 97).arg(i);
            card.givenName = QStringLiteral("Contact");
            card.familyName = QStringLiteral("%1 %2").arg(i % 97).arg(i);
            card.phones.push_back({QStringLiteral("+4915%1").arg(100000 + i), {}, {}});
            cards.push_back(card);
        }
        std::vector<CEOID> oids;
        CImportResult result;
        if (FAILED(db.Open()) || FAILED(db.Import(cards, &result, &oids)))
            std::abort();
        for (const CEOID oid : oids) {
            std::vector<CPhoneNumber> numbers;
            db.ReadNumbers(oid, &numbers);
            m_contacts.push_back({oid, numbers.empty() ? 0 : numbers.front().propid});
        }
        CMessagesDb messages;
        if (FAILED(messages.Open(CMessagesDb::DefaultPath())))
            std::abort();
    }

    Text AppDir() const { return m_root.path() + QStringLiteral("/app"); }
    Text DeviceDir() const { return m_root.path() + QStringLiteral("/device"); }

    // A members file of `records` records, every `every`-th of group 1 and the rest spread
    // over other groups, each naming another contact.
    void WriteMembers(int records, int every) {
        // The old file goes first, so the records of an earlier benchmark are not added to.
        QFile::remove(AppDir() + QStringLiteral("/Members"));
        CMembersDb db;
        if (db.Open() != ERROR_SUCCESS)
            std::abort();
        for (int i = 0; i < records; ++i) {
            // With every = 5, records 0, 5, 10 and so on are in group 1, which makes 1,000 of
            // 5,000; record 7 goes to group 9. The other groups run from 2 to 41, and every = 1
            // puts all records into group 1.
            const std::int32_t group = i % every == 0 ? 1 : 2 + i % 40;
            if (db.AddMember(group, m_contacts[static_cast<std::size_t>(i) % m_contacts.size()]) !=
                ERROR_SUCCESS)
                std::abort();
        }
        CDraftsDb drafts;
        drafts.Open();
    }

    // As WriteMembers, written at once, with every `deadEvery`-th record naming a contact
    // that is gone from the device.
    void WriteMembersWithDead(int records, int every, int deadEvery) {
        // Each record takes 16 bytes: its id counted from 1, the group, the contact id and the
        // property id, four bytes each in little-endian order. This has to stay in step with the
        // layout that CMembersDb reads.
        QByteArray bytes(records * 16, '\0');
        auto* at = reinterpret_cast<std::byte*>(bytes.data());
        for (int i = 0; i < records; ++i, at += 16) {
            const ContactRef alive = m_contacts[static_cast<std::size_t>(i) % m_contacts.size()];
            const ContactRef gone{0x7F000000u + static_cast<std::uint32_t>(i), 1};
            // With every = 5 and deadEvery = 10, records 9, 19, 29 and so on are dead. None of
            // them is a multiple of 5, so group 1 keeps its 1,000 living members. Record 9 gets id
            // 10, group 11 and contact 0x7F000009, an id meant to lie far above those the import
            // gave.
            const ContactRef contact = i % deadEvery == deadEvery - 1 ? gone : alive;
            WriteInt32Le(at, i + 1);
            WriteInt32Le(at + 4, i % every == 0 ? 1 : 2 + i % 40);
            WriteUInt32Le(at + 8, contact.contactId);
            WriteUInt32Le(at + 12, contact.propertyId);
        }
        QFile file(AppDir() + QStringLiteral("/Members"));
        // Truncate drops the previous records, and comparing the sizes catches a short write.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::abort();
        CDraftsDb drafts;
        drafts.Open();
    }

private:
    // Members are destroyed in reverse order, so both overrides end before the folder they point
    // to is deleted.
    QTemporaryDir m_root;
    std::unique_ptr<CModulePathOverride> m_module;
    std::unique_ptr<CAppFolderOverride> m_appFolder;
    std::vector<ContactRef> m_contacts;
};

// One device is shared by all benchmarks; each writes the members file it needs before it opens
// the composer.
CBenchDevice& Device() {
    static CBenchDevice device;
    return device;
}

void SetCurrentMessage(const Text& text) {
    CDraftsDb drafts;
    std::uint32_t index = 0;
    if (drafts.Open() != ERROR_SUCCESS || drafts.FindDraft(1, nullptr, &index) != ERROR_SUCCESS ||
        drafts.UpdateDraftAt(index, text) != ERROR_SUCCESS)
        std::abort();
}

const Text kFieldsText = QStringLiteral("Hi {first name|friend} {last name}, the choir meets on "
                                        "Thursday at 7 pm; your number {number} is on the list.");

// Opens the composer and closes it at its first paint: the seconds that took, and its rows.
double TimeOpening(int* rows) {
    ResetContactAppForTesting(); // every opening pays for the contact service's start
    QElapsedTimer timer;
    double seconds = 0;
    CFirstPaint firstPaint(IDD_SEND_STATUS, [&](CDialog* composer) {
        seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        *rows = composer->ListView(IDC_LIST)->GetItemCount();
        // The closing waits for the event loop, because the screen is still in the middle of its
        // paint event here.
        QTimer::singleShot(0, [composer] { composer->EndDialog(IDCANCEL); });
    });
    // Started before the composer is constructed, so the constructor counts as part of the
    // opening.
    timer.start();
    CSendStatusDlg composer;
    composer.DoModal(nullptr);
    return seconds;
}

void BM_OpenComposer(benchmark::State& state) {
    Device().WriteMembers(50000, 5);
    int rows = 0;
    for (auto _ : state)
        state.SetIterationTime(TimeOpening(&rows));
    state.counters["rows"] = rows;
}

// The reference: the names of 1,000 contacts read in one query, sorted, into a plain
// QTreeWidget, to its first paint.
void BM_ReferenceComposer(benchmark::State& state) {
    Device();
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CSqlConnection db;
        CSqlOpenOptions options;
        options.readOnly = true;
        if (FAILED(db.Open(CContactsDb::DefaultPath(), options)))
            state.SkipWithError("the contacts did not open");
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.setHeaderHidden(true);
        tree.setUniformRowHeights(true);
        tree.resize(240, 280);
        CSqlStatement st(db, "SELECT name, oid FROM contacts ORDER BY oid LIMIT 1000");
        QList<QTreeWidgetItem*> items;
        while (st.Step() == S_OK)
            items.append(new QTreeWidgetItem(QStringList{st.ColumnText(0), QString()}));
        tree.addTopLevelItems(items);
        tree.sortItems(0, Qt::AscendingOrder);
        const double seconds = SecondsToFirstPaint(tree, timer);
        rows = tree.topLevelItemCount();
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = rows;
}

// The same opening when 5,000 of the 50,000 member records name contacts that are gone: they
// are deleted while the composer opens.
void BM_OpenComposerPurging5000(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        Device().WriteMembersWithDead(50000, 5, 10);
        state.SetIterationTime(TimeOpening(&rows));
        CMembersDb db;
        if (db.Open() != ERROR_SUCCESS || db.RecordCount() != 45000)
            state.SkipWithError("the dead members were not deleted");
    }
    state.counters["rows"] = rows;
}

// A Send of the current message to the members of group 1, timed from Send to the result.
void BM_SendCurrent(benchmark::State& state) {
    const MessageBoxResponder previous =
        SetMessageBoxResponder([](const MessageBoxRequest&) { return IDNO; });
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        double seconds = 0;
        CFirstPaint composerShown(IDD_SEND_STATUS, [&](CDialog* composer) {
            rows = composer->ListView(IDC_LIST)->GetItemCount();
            QTimer::singleShot(0, [&timer, composer] {
                timer.start();
                composer->SendCommand(ID_SEND);
            });
        });
        CFirstPaint resultShown(IDD_SEND_INFO, [&](CDialog* result) {
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            QTimer::singleShot(0, [result] { result->EndDialog(IDOK); });
        });
        CSendStatusDlg composer;
        composer.DoModal(nullptr);
        if (seconds == 0)
            state.SkipWithError("the result screen did not come");
        state.SetIterationTime(seconds);
    }
    SetMessageBoxResponder(previous);
    state.counters["rows"] = rows;
}

void BM_Send(benchmark::State& state) {
    Device().WriteMembers(static_cast<int>(state.range(0)), 1);
    SetCurrentMessage(QStringLiteral("Meeting moved to 8"));
    BM_SendCurrent(state);
}

// The same Send with fields in the text: each recipient's text filled in from its contact.
void BM_SendWithFields(benchmark::State& state) {
    Device().WriteMembers(static_cast<int>(state.range(0)), 1);
    SetCurrentMessage(kFieldsText);
    BM_SendCurrent(state);
}

// Queuing alone: 10,000 texts filled in and written as one message, as the end of a Send does.
void BM_QueueWithFields(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<FieldValues> values;
    for (int i = 0; i < count; ++i)
        values.push_back({QStringLiteral("Member"), QStringLiteral("No %1").arg(i),
                          QStringLiteral("Member No %1").arg(i),
                          QStringLiteral("+4917%1").arg(i, 7, 10, QChar('0'))});
    QTemporaryDir dir;
    CSqliteMessaging messaging(dir.filePath("messages.db"));
    for (auto _ : state) {
        const CMessageFields fields(kFieldsText);
        RecipientList list;
        list.Reserve(static_cast<std::uint32_t>(count));
        for (const FieldValues& v : values) {
            const Text own = fields.Expand(v);
            list.AddRecipient(v.name, v.number, &own);
        }
        if (FAILED(SendSmsToOutbox(messaging, list, kFieldsText, false)))
            state.SkipWithError("submit failed");
    }
    state.counters["recipients"] = count;
}

BENCHMARK(BM_OpenComposer)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceComposer)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenComposerPurging5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Send)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_SendWithFields)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueWithFields)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const CScreenBench bench(argc, argv, &AppResources());
    Device();
    const int result = CScreenBench::Run(argc, argv);
    ResetContactAppForTesting();
    return result;
}
