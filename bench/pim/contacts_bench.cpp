#include "contacts/contact_access.h"
#include "platform/pim/contact_import.h"
#include "platform/pim/contacts_db.h"
#include "platform/pim/csv_import.h"
#include "platform/pim/vcard_reader.h"
#include "platform/sqlite/sql_statement.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kContacts = 100000;

// Many names carry accents or letters outside ASCII, so searching and storing meet more than plain
// English text.
const char* const kGiven[] = {"Anna",    "Björn", "Chloé",   "Dmitri", "Émile", "Fatima", "Giulia",
                              "Hiroshi", "Inés",  "Jürgen",  "Kwame",  "Łucja", "Mateo",  "Nadia",
                              "Oğuz",    "Priya", "Quentin", "Rosa",   "Søren", "Tomás"};
const char* const kFamily[] = {"Andersson", "Bianchi", "Costa",  "Dubois",  "Ekström",
                               "Fischer",   "García",  "Hansen", "Ivanova", "Jensen",
                               "Kowalski",  "López",   "Müller", "Nowak",   "O'Brien",
                               "Petrović",  "Quinn",   "Rossi",  "Schmidt", "Tanaka"};

// vCard 3.0 text of n contacts, 1 to 3 numbers each, every tenth without a number.
QByteArray Cards(int n) {
    // The fixed seed makes every call with the same n return identical bytes. BM_ReimportCards
    // depends on this to find nothing changed.
    std::mt19937 random(7);
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        out += "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:bench-" + QByteArray::number(i) + "\r\n";
        // The index at the end keeps full names distinct although there are only 400 pairs of
        // given and family name.
        out += QByteArray("FN:") + kGiven[random() % 20] + " " + kFamily[random() % 20] + " " +
               QByteArray::number(i) + "\r\n";
        // Cards 9, 19, 29 and so on get no number; the others get 1 to 3.
        const int phones = i % 10 == 9 ? 0 : 1 + static_cast<int>(random() % 3);
        // Three values are set aside per card, so no number occurs twice: card 4 may use 100012 to
        // 100014 and card 5 starts at 100015. The first is a cell number, the rest are home
        // numbers.
        for (int p = 0; p < phones; ++p)
            out += "TEL;TYPE=" + QByteArray(p == 0 ? "cell" : "home") + ":+44 7700 " +
                   QByteArray::number(100000 + i * 3 + p) + "\r\n";
        out += "END:VCARD\r\n";
    }
    return out;
}

// A device folder holding contacts.db with kContacts contacts.
class CDevice {
public:
    // The variable is set first because Open without a path finds contacts.db through it.
    CDevice() {
        qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(m_dir.path()));
        std::vector<CContactCard> cards;
        CVCardReader::Parse(Cards(kContacts), &cards, nullptr);
        CContactsDb db;
        if (FAILED(db.Open()) || FAILED(db.Import(cards, nullptr, &oids)))
            std::abort();
        // props gets one entry per oid in the same order, so props[i] belongs to oids[i]. It names
        // the contact's last number, or PhonePropId(1) for a contact without any, so lookups of a
        // missing number are part of the mix.
        for (const CEOID oid : oids) {
            std::vector<CPhoneNumber> numbers;
            db.ReadNumbers(oid, &numbers);
            props.push_back(numbers.empty() ? PhonePropId(1) : numbers.back().propid);
        }
    }

    QTemporaryDir m_dir;
    std::vector<CEOID> oids;
    std::vector<CEPROPID> props;
};

// Built at the first call and kept until the process ends. Callers fetch it before their timing
// loop, so the import of 100,000 cards is not measured.
CDevice& Device() {
    static CDevice device;
    return device;
}

// The yardstick of a lookup: one SELECT by primary key on the same database, with the
// statement prepared once, as a lookup's is.
void BM_PrimaryKeySelect(benchmark::State& state) {
    CDevice& device = Device();
    CSqlConnection db;
    if (FAILED(db.Open(device.m_dir.path() + QStringLiteral("/contacts.db"), {})))
        std::abort();
    // SQLite reads a negative cache size as KiB, so this allows 64 MiB of pages.
    db.Exec("PRAGMA cache_size = -65536");
    CSqlStatement s;
    if (FAILED(s.Prepare(db, "SELECT name FROM contacts WHERE oid = ?1")))
        std::abort();
    std::size_t i = 0;
    Text name;
    for (auto _ : state) {
        // Parameters are counted from 1 in SQLite, result columns from 0.
        s.BindInt(1, device.oids[i]);
        if (s.Step() == S_OK)
            name = s.ColumnText(0);
        // A statement that has been stepped must be reset before it can take a new value.
        s.Reset();
        benchmark::DoNotOptimize(name);
        // The stride shares no factor with 100,000, so the walk 0, 7919, 15838 and on reaches
        // every contact before one repeats, and neighbouring lookups are not neighbouring rows.
        i = (i + 7919) % device.oids.size();
    }
}
// Five repetitions are reported as mean, median and spread, which makes the small times comparable
// with BM_ResolveContactRef.
BENCHMARK(BM_PrimaryKeySelect)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ResolveContactRef(benchmark::State& state) {
    CDevice& device = Device();
    // The contact service is reset once before the loop, so its start is not paid again at each
    // lookup.
    ResetContactAppForTesting();
    std::size_t i = 0;
    Text name, number;
    for (auto _ : state) {
        const HRESULT hr = ResolveContactRef(device.oids[i], device.props[i], &name, &number);
        benchmark::DoNotOptimize(hr);
        i = (i + 7919) % device.oids.size();
    }
}
BENCHMARK(BM_ResolveContactRef)->Repetitions(5)->ReportAggregatesOnly(true);

// The chooser's list as it first shows, and as the user types.
void BM_FindPickable(benchmark::State& state, const char* filter) {
    // Called for its effects alone: the database exists and the default path leads to it.
    Device();
    CContactsDb db;
    if (FAILED(db.Open()))
        std::abort();
    std::vector<CContactSummary> rows;
    for (auto _ : state) {
        db.FindPickable(QString::fromUtf8(filter), &rows);
        benchmark::DoNotOptimize(rows.data());
    }
    // The filter is the same in each iteration, so the rows left by the last one are the matches
    // of a single search.
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK_CAPTURE(BM_FindPickable, all, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindPickable, one_letter, "a")->Unit(benchmark::kMillisecond);
// The filter leaves out the accents that stored names such as Jürgen Müller have.
BENCHMARK_CAPTURE(BM_FindPickable, name_accents, "jurgen mull")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindPickable, digits, "7700 1234")->Unit(benchmark::kMillisecond);

void BM_ReadNumbers(benchmark::State& state) {
    CDevice& device = Device();
    CContactsDb db;
    if (FAILED(db.Open()))
        std::abort();
    std::vector<CPhoneNumber> numbers;
    std::size_t i = 0;
    for (auto _ : state) {
        db.ReadNumbers(device.oids[i], &numbers);
        i = (i + 7919) % device.oids.size();
    }
}
BENCHMARK(BM_ReadNumbers);

// The text is generated before the loop, so parsing alone is timed, and the byte count lets the
// library report throughput.
void BM_ParseCards(benchmark::State& state) {
    const QByteArray data = Cards(kContacts);
    std::vector<CContactCard> cards;
    for (auto _ : state)
        CVCardReader::Parse(data, &cards, nullptr);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_ParseCards)->Unit(benchmark::kMillisecond);

// Opening the database of 100,000 contacts, as the contact service does once per run.
void BM_OpenContacts(benchmark::State& state) {
    Device();
    // The database object lives for one iteration, so closing it is part of the time.
    for (auto _ : state) {
        CContactsDb db;
        if (FAILED(db.OpenExisting()))
            std::abort();
    }
}
BENCHMARK(BM_OpenContacts)->Unit(benchmark::kMillisecond);

// 20,000 cards without UID that share one name, into an empty database and then again.
void BM_ImportSameName(benchmark::State& state) {
    // With no UID and one name for all, the phone number is the only thing that tells these cards
    // apart.
    std::vector<CContactCard> cards;
    for (int i = 0; i < 20000; ++i) {
        CContactCard card;
        card.name = QStringLiteral("Mum");
        card.phones.push_back({QStringLiteral("+44 7700 %1").arg(100000 + i), {}, {}});
        cards.push_back(card);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The folder is declared before the database and so is removed after it has closed.
        QTemporaryDir dir;
        CContactsDb db;
        if (FAILED(db.Open(dir.path() + QStringLiteral("/contacts.db"))))
            std::abort();
        state.ResumeTiming();
        CImportResult first, second;
        db.Import(cards, &first);
        db.Import(cards, &second);
        // The first import has to add every card and the second has to recognise every one. Any
        // other count means that cards were merged or doubled, and the time would be worthless.
        if (first.added != 20000 || second.unchanged != 20000)
            std::abort();
    }
}
BENCHMARK(BM_ImportSameName)->Unit(benchmark::kMillisecond)->Iterations(1);

// Parse and store 100,000 cards into an empty database, as `velotext-contacts import` does.
void BM_ImportCards(benchmark::State& state) {
    const QByteArray data = Cards(kContacts);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        CContactsDb db;
        if (FAILED(db.Open(dir.path() + QStringLiteral("/contacts.db"))))
            std::abort();
        state.ResumeTiming();
        // The list is new in each iteration, so its growth is timed along with parsing and
        // storing.
        std::vector<CContactCard> cards;
        CVCardReader::Parse(data, &cards, nullptr);
        CImportResult result;
        db.Import(cards, &result);
        benchmark::DoNotOptimize(result.added);
    }
}
BENCHMARK(BM_ImportCards)->Unit(benchmark::kMillisecond);

// Importing the same 100,000 cards again: every card matched by UID, nothing changes.
void BM_ReimportCards(benchmark::State& state) {
    // Device has already imported these very cards, so even the first iteration is a repeat
    // import.
    Device();
    const QByteArray data = Cards(kContacts);
    CContactsDb db;
    if (FAILED(db.Open()))
        std::abort();
    for (auto _ : state) {
        std::vector<CContactCard> cards;
        CVCardReader::Parse(data, &cards, nullptr);
        CImportResult result;
        db.Import(cards, &result);
        benchmark::DoNotOptimize(result.unchanged);
    }
}
BENCHMARK(BM_ReimportCards)->Unit(benchmark::kMillisecond);

// A spreadsheet of n members as Google Contacts exports it: every hundredth row without a
// number, some with two numbers in one cell.
QByteArray Sheet(int n) {
    std::mt19937 random(11);
    QByteArray out = "Name,Given Name,Additional Name,Family Name,Nickname,Birthday,Notes,"
                     "Group Membership,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,"
                     "Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,Organization 1 - Name\r\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray given = kGiven[random() % 20];
        const QByteArray family = kFamily[random() % 20];
        const bool none = i % 100 == 99;
        QByteArray phone1 = none ? QByteArray() : "+44 7700 " + QByteArray::number(100000 + i * 3);
        if (!none && i % 7 == 0)
            phone1 += " ::: +44 20 " + QByteArray::number(100000 + i);
        const QByteArray phone2 =
            !none && i % 3 == 0 ? "01632 960" + QByteArray::number(i) : QByteArray();
        out += "\"" + given + " " + family + " " + QByteArray::number(i) + "\"," + given + ",," +
               family + ",,,\"Choir, tenor\",* myContacts,* Home," + given + "@example.org," +
               "Mobile," + phone1 + ",Home," + phone2 + ",\r\n";
    }
    return out;
}

// Only the reading of that sheet: encoding, delimiter, header, rows.
void BM_ReadCsv(benchmark::State& state) {
    const QByteArray sheet = Sheet(kContacts);
    for (auto _ : state) {
        CCsvContacts contacts;
        Text error;
        if (FAILED(ReadCsvContacts(sheet, QStringLiteral("members.csv"), &contacts, &error)))
            std::abort();
        benchmark::DoNotOptimize(contacts.cards.size());
    }
}
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);

// Read and store a 100,000-row CSV file into an empty database, as `velotext-contacts import`
// does.
void BM_ImportCsv(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/members.csv");
    {
        QFile f(file);
        const QByteArray sheet = Sheet(kContacts);
        if (!f.open(QIODevice::WriteOnly) || f.write(sheet) != sheet.size())
            std::abort();
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir device;
        CContactsDb db;
        if (FAILED(db.Open(device.path() + QStringLiteral("/contacts.db"))))
            std::abort();
        state.ResumeTiming();
        CImportResult result;
        Text error;
        if (FAILED(ImportContactFiles(db, {file}, &result, &error)) ||
            result.added != kContacts - kContacts / 100)
            std::abort();
    }
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
