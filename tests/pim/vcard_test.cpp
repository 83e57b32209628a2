#include "platform/pim/vcard_reader.h"
#include "platform/pim/vcard_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Trailing members may be left out of a case. A missing uid is still compared, as empty, while a
// missing label is not checked.
struct Expected {
    const char* name;
    std::vector<std::pair<const char*, const char*>> phones; // number, types joined by ','
    const char* uid = "";
    const char* label = "";
};

struct GoodCase {
    const char* what;
    QByteArray data;
    std::vector<Expected> cards;
};

// Order counts for cards, phones and types alike. A failed ASSERT leaves only this function, so
// the calling loop goes on with its remaining checks and cases; the size checks come first because
// the loops index both vectors.
void ExpectCards(const std::vector<CContactCard>& cards, const std::vector<Expected>& expected) {
    ASSERT_EQ(cards.size(), expected.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(cards[i].uid, QString::fromUtf8(expected[i].uid));
        ASSERT_EQ(cards[i].phones.size(), expected[i].phones.size());
        for (std::size_t j = 0; j < cards[i].phones.size(); ++j) {
            EXPECT_EQ(cards[i].phones[j].number, QString::fromUtf8(expected[i].phones[j].first));
            EXPECT_EQ(cards[i].phones[j].types.join(u','),
                      QString::fromUtf8(expected[i].phones[j].second));
        }
        if (*expected[i].label) {
            EXPECT_EQ(cards[i].phones.at(0).label, QString::fromUtf8(expected[i].label));
        }
    }
}

// The name comes from FN, else from N, else from the first part of ORG, else from the number: N
// "Doe;John;Q.;Dr.;Jr." gives "Dr. John Q. Doe Jr.", and a card with only "+1 800" is named that.
// Types are lower-cased and keep their order in the line, with PREF=1 counted as "pref", so PREF=1
// before TYPE="cell,text" gives "pref,cell,text". A tel URI loses its scheme and what follows the
// semicolon.
TEST(VCardReader, ReadsWhatPhonesAndAddressBooksWrite) {
    // Unfolding removes the line break and one blank: "+1 555", a break and two spaces before
    // "0100" give "+1 555 0100", while "1", a break and one space before "2" give "12". A card
    // nested under AGENT is skipped up to its own END, so its TEL:7 does not reach Boss. The byte
    // order mark is a separate literal because the B and E of BEGIN would otherwise be read as
    // more digits of the \xBF escape.
    const std::vector<GoodCase> cases = {
        {"2.1 quoted-printable with charset and soft breaks",
         "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
         "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BC=\r\nller\r\n"
         "TEL;CELL;PREF:+49 170 1234567\r\nTEL;HOME;VOICE:030 555\r\nEND:VCARD\r\n",
         {{"Jürgen Müller", {{"+49 170 1234567", "cell,pref"}, {"030 555", "home,voice"}}}}},
        {"2.1 latin-1 charset and bare QUOTED-PRINTABLE",
         "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:Fran=E7ois\n"
         "TEL;WORK:01 23\nEND:VCARD\n",
         {{"François", {{"01 23", "work"}}}}},
        {"2.1 unlabelled 8-bit text",
         "BEGIN:VCARD\nVERSION:2.1\nFN:Ren\xe9\nTEL:1\nEND:VCARD\n",
         {{"René", {{"1", ""}}}}},
        {"3.0 folded lines, type lists, escapes, several cards",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:abc-1\r\nFN:Smith\\, Jane\r\n"
         "TEL;TYPE=CELL,VOICE;TYPE=pref:+1 555\r\n  0100\r\nEND:VCARD\r\n\r\n"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;John;Q.;Dr.;Jr.\r\nTEL;type=WORK:2\r\n"
         "END:VCARD\r\n",
         {{"Smith, Jane", {{"+1 555 0100", "cell,voice,pref"}}, "abc-1"},
          {"Dr. John Q. Doe Jr.", {{"2", "work"}}}}},
        {"4.0 tel uri, quoted types, pref parameter, emoji",
         "BEGIN:VCARD\nVERSION:4.0\nFN:Zoë "
         "😀\nTEL;VALUE=uri;PREF=1;TYPE=\"cell,text\":tel:+1-555-0100;ext=7\n"
         "END:VCARD\n",
         {{"Zoë 😀", {{"+1-555-0100", "pref,cell,text"}}}}},
        {"labels of grouped numbers, ORG and number as name",
         "BEGIN:VCARD\nVERSION:3.0\nORG:Acme Inc.;Sales\nitem1.TEL:99\n"
         "item1.X-ABLabel:_$!<Assistant>!$_\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nTEL:+1 800\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nFN:No Phone\nEMAIL:a@b\nEND:VCARD\n",
         {{"Acme Inc.", {{"99", ""}}, "", "Assistant"},
          {"+1 800", {{"+1 800", ""}}},
          {"No Phone", {}}}},
        {"embedded agent card, BOM, photo and unknown properties skipped",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\nVERSION:2.1\nFN:Boss\nAGENT:\nBEGIN:VCARD\nFN:Assistant\nTEL:7\nEND:VCARD\n"
         "PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\n "
         "AAAA\nX-CUSTOM;FOO=bar:baz\nTEL:1\nEND:VCARD\n",
         {{"Boss", {{"1", ""}}}}},
        {"control characters dropped, line breaks and tabs in a number made spaces",
         "BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:A=00=07B=7F\nTEL:=1\t2\nTEL:+1 555\\n0100\\n\n"
         "TEL;ENCODING=QUOTED-PRINTABLE:777=0D=0A888\nEND:VCARD\n",
         {{"AB", {{"=1 2", ""}, {"+1 555 0100", ""}, {"777 888", ""}}}}},
        {"carriage returns alone",
         "BEGIN:VCARD\rFN:Mac\rTEL:1\r 2\rEND:VCARD\r",
         {{"Mac", {{"12", ""}}}}},
        {"blank lines only", "\r\n\r\n", {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CContactCard> cards;
        CVCardError error;
        // Blank lines alone are a success with no cards, not an error.
        ASSERT_TRUE(CVCardReader::Parse(c.data, &cards, &error))
            << error.line << ": " << error.message.toStdString();
        ExpectCards(cards, c.cards);
    }
}

TEST(VCardReader, ReadsUtf16Files) {
    const Text text =
        QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ωmega\r\nTEL:5\r\nEND:VCARD\r\n");
    // The mark FF FE announces little-endian text, while utf16() yields the machine's own byte
    // order, so the two agree on little-endian machines. The size is doubled because it counts
    // 16-bit units.
    QByteArray data("\xFF\xFE", 2);
    data.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    std::vector<CContactCard> cards;
    ASSERT_TRUE(CVCardReader::Parse(data, &cards, nullptr));
    ExpectCards(cards, {{"Ωmega", {{"5", ""}}}});
}

TEST(VCardReader, OnlyTextThatIsNoVCardAtAllIsRefused) {
    struct BadCase {
        const char* what;
        QByteArray data;
        int line;
        const char* message;
    };
    const std::vector<BadCase> cases = {
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), 1, "not a vCard"},
        {"binary with a nul first",
         QByteArray("\0\0\0\x18"
                    "ftypmp42",
                    12),
         1, "binary"},
        {"other object", "BEGIN:VCALENDAR\nEND:VCALENDAR\n", 1, "BEGIN:VCARD"},
        {"plain text", "\n\nDear Ann,\nsee you\n", 3, "no ':'"},
        {"end first", "END:VCARD\nBEGIN:VCARD\nFN:A\nEND:VCARD\n", 1, "END without"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One card is put in beforehand to show that a refused parse leaves the caller's vector as
        // it was.
        std::vector<CContactCard> cards = {CContactCard{}};
        CVCardError error;
        EXPECT_FALSE(CVCardReader::Parse(c.data, &cards, &error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_TRUE(error.message.contains(QLatin1String(c.message)))
            << error.message.toStdString();
        EXPECT_TRUE(error.message.contains(QLatin1String("not a vCard")) || c.line == 0)
            << error.message.toStdString();
        EXPECT_EQ(cards.size(), 1u) << "output written on failure";
    }
}

TEST(VCardReader, DamageCostsOnlyTheValueOrCardItIsInAndIsNamedByLine) {
    struct Warning {
        int line;
        const char* message;
        bool cardSkipped = false;
    };
    struct DamagedCase {
        const char* what;
        QByteArray data; // after one good card of five lines
        std::vector<Expected> cards;
        std::vector<Warning> warnings;
    };
    const QByteArray card = "BEGIN:VCARD\nVERSION:2.1\nFN:A\nTEL:1\nEND:VCARD\n";
    const std::vector<DamagedCase> cases = {
        {"cut off", "BEGIN:VCARD\nFN:B\nTEL:2", {}, {{6, "no END:VCARD", true}}},
        {"binary inside a card",
         QByteArray("BEGIN:VCARD\nFN:B\nPHOTO:\x89PNG\0\0\nTEL:2\nEND:VCARD\n", 46),
         {{"B", {{"2", ""}}}},
         {{8, "binary"}}},
        {"bad quoted-printable in a name",
         "BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:Caf=E9=ZZ\nN:Cafe;;\nTEL:2\nEND:VCARD\n",
         {{"Cafe", {{"2", ""}}}},
         {{7, "quoted-printable sequence \"=ZZ\" in FN"}}},
        {"unknown charset",
         "BEGIN:VCARD\nFN;CHARSET=X-KLINGON:Qapla\nORG:Bird of Prey\nEND:VCARD\n",
         {{"Bird of Prey", {}}},
         {{7, "character set \"X-KLINGON\" in FN"}}},
        {"a card without its END before the next cards",
         "BEGIN:VCARD\nFN:B\nTEL:2\nBEGIN:VCARD\nFN:C\nTEL:3\nEND:VCARD\n"
         "BEGIN:VCARD\nFN:D\nEND:VCARD\n",
         {{"C", {{"3", ""}}}, {"D", {}}},
         {{6, "no END:VCARD", true}}},
        {"a card with the UID of an earlier one",
         "BEGIN:VCARD\nUID:u1\nFN:B\nTEL:2\nEND:VCARD\nBEGIN:VCARD\nUID:u1\nFN:C\nTEL:3\nEND:"
         "VCARD\n",
         {{"B", {{"2", ""}}, "u1"}},
         {{11, "UID of the card at line 6", true}}},
        {"text that is not valid in its charset",
         "BEGIN:VCARD\nFN:C\nORG;CHARSET=UTF-8:\xC3(\nTEL:3\nEND:VCARD\n",
         {{"C", {{"3", ""}}}},
         {{8, "not valid UTF-8 in ORG"}}},
        {"a line without colon inside a card",
         "BEGIN:VCARD\nFN:D\n/9j/4AAQSkZJRgABAQ\nTEL:4\nEND:VCARD\n",
         {{"D", {{"4", ""}}}},
         {{8, "no ':'"}}},
        {"damaged property name",
         "BEGIN:VCARD\n\xC3\xA9t\xC3\xA9:x\nFN:E\nEND:VCARD\n",
         {{"E", {}}},
         {{7, "property name"}}},
        {"bad base64",
         "BEGIN:VCARD\nFN;ENCODING=b:@@@@\nTEL:5\nEND:VCARD\n",
         {{"5", {{"5", ""}}}},
         {{7, "base64"}}},
        {"a card left with nothing",
         "BEGIN:VCARD\nFN;ENCODING=b:@@@@\nEND:VCARD\n",
         {},
         {{7, "base64"}, {6, "neither a name nor a phone number", true}}},
        {"text outside a card",
         "hello there\nEND:VCARD\n",
         {},
         {{6, "no ':'"}, {7, "END without"}}},
        {"other object after the cards",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nEND:VEVENT\nEND:VCALENDAR\n"
         "BEGIN:VCARD\nFN:F\nEND:VCARD\n",
         {{"F", {}}},
         {{6, "BEGIN:VCARD"}}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CContactCard> cards;
        std::vector<CVCardError> warnings;
        CVCardError error;
        ASSERT_TRUE(CVCardReader::Parse(card + c.data, &cards, &error, &warnings))
            << error.line << ": " << error.message.toStdString();
        ASSERT_FALSE(cards.empty());
        EXPECT_EQ(cards.front().name, QStringLiteral("A"));
        // The good card must survive in front; it is removed so that a case lists only the cards
        // from its own data.
        cards.erase(cards.begin());
        ExpectCards(cards, c.cards);
        // The count must match exactly, so an unexpected extra warning fails as well.
        ASSERT_EQ(warnings.size(), c.warnings.size());
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_EQ(warnings[i].line, c.warnings[i].line);
            EXPECT_TRUE(warnings[i].message.contains(QLatin1String(c.warnings[i].message)))
                << warnings[i].message.toStdString();
            EXPECT_EQ(warnings[i].cardSkipped, c.warnings[i].cardSkipped);
        }
    }
}

TEST(VCardReader, DeepFoldingUpToTheLineLimit) {
    QByteArray folded = "BEGIN:VCARD\nFN:";
    // Each round adds one x and one fold, so the single FN value spans 200001 physical lines and
    // unfolds to 200000 x and a y.
    for (int i = 0; i < 200000; ++i)
        folded += "x\n ";
    folded += "y\nTEL:1\nEND:VCARD\n";
    std::vector<CContactCard> cards;
    ASSERT_TRUE(CVCardReader::Parse(folded, &cards, nullptr));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].name.size(), 200001);

    // A value past the limit is left out whole; its folded rest is not read as lines.
    QByteArray endless = "BEGIN:VCARD\nFN:Long Note\nNOTE:";
    // Each chunk is a continuation line of NOTE, 4102 bytes with its break and blank. The loop
    // below adds chunks until the data is more than 64 KiB past the limit, far more than the short
    // lines before NOTE take up.
    const QByteArray chunk = "\n " + QByteArray(4095, 'z') + "TEL:9";
    while (endless.size() <= CVCardReader::kMaxLineBytes + 64 * 1024)
        endless += chunk;
    endless += "\nTEL:1\nEND:VCARD\n";
    std::vector<CVCardError> warnings;
    // The vector still holds the card from the first half, so finding exactly one card below shows
    // that Parse replaces earlier contents.
    ASSERT_TRUE(CVCardReader::Parse(endless, &cards, nullptr, &warnings));
    ExpectCards(cards, {{"Long Note", {{"1", ""}}}});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 3);
    EXPECT_TRUE(warnings[0].message.contains(QLatin1String("longer")));
}

TEST(VCardReader, RefusesHugeFilesBeforeReading) {
    QTemporaryDir dir;
    const Text path = dir.path() + QStringLiteral("/huge.vcf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sparse: 100 MB without using the disk.
        ASSERT_TRUE(f.resize(100ll * 1024 * 1024));
    }
    std::vector<CContactCard> cards;
    CVCardError error;
    EXPECT_FALSE(CVCardReader::ReadFile(path, &cards, &error));
    EXPECT_EQ(error.line, 0);
    EXPECT_TRUE(error.message.contains(QLatin1String("too large")));
    EXPECT_FALSE(
        CVCardReader::ReadFile(dir.path() + QStringLiteral("/missing.vcf"), &cards, &error));
    EXPECT_FALSE(error.message.isEmpty());
}

TEST(VCardWriter, RoundTripsThroughTheReader) {
    CContact a;
    a.uid = QStringLiteral("id;1,2");
    // The 60 accented letters alone take 120 bytes in UTF-8, so the name cannot fit on one line
    // and has to be folded.
    a.name = QStringLiteral("Ünïcødé, \"Name\"; 😀 ") + Text(60, u'é');
    a.phones = {{PhonePropId(1),
                 QStringLiteral("+81 90 1234 5678"),
                 {},
                 {QStringLiteral("cell"), QStringLiteral("pref")}},
                {PhonePropId(2), QStringLiteral("٠١٢"), {}, {QStringLiteral("x-odd type")}}};
    CContact b;
    b.name = QStringLiteral("Plain");
    const QByteArray data = CVCardWriter::Write({a, b});
    // Sizes are in bytes, not characters. Splitting at '\n' leaves a '\r' on the piece, so 76
    // allows the 75 bytes of a vCard line plus that one.
    for (const QByteArray& line : data.split('\n'))
        EXPECT_LE(line.size(), 76);
    std::vector<CContactCard> cards;
    CVCardError error;
    ASSERT_TRUE(CVCardReader::Parse(data, &cards, &error)) << error.message.toStdString();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].uid, a.uid);
    EXPECT_EQ(cards[0].name, a.name.trimmed());
    ASSERT_EQ(cards[0].phones.size(), 2u);
    EXPECT_EQ(cards[0].phones[0].number, a.phones[0].number);
    EXPECT_EQ(cards[0].phones[0].types, a.phones[0].types);
    EXPECT_EQ(cards[0].phones[1].number, a.phones[1].number);
    // A type that is no plain name goes out quoted and comes back as it was.
    EXPECT_EQ(cards[0].phones[1].types, a.phones[1].types);
    EXPECT_EQ(cards[1].name, QStringLiteral("Plain"));
    EXPECT_TRUE(cards[1].phones.empty());
}

} // namespace
