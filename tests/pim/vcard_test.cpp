#include "platform/pim/vcard_reader.h"
#include "platform/pim/vcard_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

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

TEST(VCardReader, ReadsWhatPhonesAndAddressBooksWrite) {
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
        {"control characters dropped",
         "BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:A=00=07B=7F\nTEL:=1\t2\nEND:VCARD\n",
         {{"AB", {{"=1\t2", ""}}}}},
        {"carriage returns alone",
         "BEGIN:VCARD\rFN:Mac\rTEL:1\r 2\rEND:VCARD\r",
         {{"Mac", {{"12", ""}}}}},
        {"blank lines only", "\r\n\r\n", {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CContactCard> cards;
        CVCardError error;
        ASSERT_TRUE(CVCardReader::Parse(c.data, &cards, &error))
            << error.line << ": " << error.message.toStdString();
        ExpectCards(cards, c.cards);
    }
}

TEST(VCardReader, ReadsUtf16Files) {
    const Text text =
        QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ωmega\r\nTEL:5\r\nEND:VCARD\r\n");
    QByteArray data("\xFF\xFE", 2);
    data.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    std::vector<CContactCard> cards;
    ASSERT_TRUE(CVCardReader::Parse(data, &cards, nullptr));
    ExpectCards(cards, {{"Ωmega", {{"5", ""}}}});
}

TEST(VCardReader, DamagedInputFailsWithItsLineAndReturnsNothing) {
    struct BadCase {
        const char* what;
        QByteArray data;
        int line;
        const char* message;
    };
    const QByteArray card = "BEGIN:VCARD\nVERSION:2.1\nFN:A\nTEL:1\nEND:VCARD\n";
    const std::vector<BadCase> cases = {
        {"cut off", card + "BEGIN:VCARD\nFN:B\nTEL:2", 6, "no END:VCARD"},
        {"binary", card + QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12), 8, "binary"},
        {"bad quoted-printable",
         card + "BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:Caf=E9=ZZ\nEND:VCARD\n", 7,
         "quoted-printable"},
        {"unknown charset", card + "BEGIN:VCARD\nFN;CHARSET=X-KLINGON:Qapla\nEND:VCARD\n", 7,
         "character set"},
        {"text outside a card", card + "hello there\n", 6, "no ':'"},
        {"other object", "BEGIN:VCALENDAR\nEND:VCALENDAR\n", 1, "BEGIN:VCARD"},
        {"end without begin", card + "END:VCARD\n", 6, "END without"},
        {"damaged name", "BEGIN:VCARD\n\xC3\xA9t\xC3\xA9:x\nEND:VCARD\n", 2, "property name"},
        {"bad base64", "BEGIN:VCARD\nFN;ENCODING=b:@@@@\nEND:VCARD\n", 2, "base64"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CContactCard> cards = {CContactCard{}};
        CVCardError error;
        EXPECT_FALSE(CVCardReader::Parse(c.data, &cards, &error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_TRUE(error.message.contains(QLatin1String(c.message)))
            << error.message.toStdString();
        EXPECT_EQ(cards.size(), 1u) << "output written on failure";
    }
}

TEST(VCardReader, DeepFoldingUpToTheLineLimit) {
    QByteArray folded = "BEGIN:VCARD\nFN:";
    for (int i = 0; i < 200000; ++i)
        folded += "x\n ";
    folded += "y\nTEL:1\nEND:VCARD\n";
    std::vector<CContactCard> cards;
    ASSERT_TRUE(CVCardReader::Parse(folded, &cards, nullptr));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].name.size(), 200001);

    QByteArray endless = "BEGIN:VCARD\nNOTE:";
    const QByteArray chunk = "\n " + QByteArray(4095, 'z');
    while (endless.size() <= CVCardReader::kMaxLineBytes + chunk.size())
        endless += chunk;
    endless += "\nEND:VCARD\n";
    CVCardError error;
    EXPECT_FALSE(CVCardReader::Parse(endless, &cards, &error));
    EXPECT_EQ(error.line, 2);
    EXPECT_TRUE(error.message.contains(QLatin1String("longer")));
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
    a.name = QStringLiteral("Ünïcødé, \"Name\"; 😀 ") + Text(60, u'é');
    a.phones = {{PhonePropId(1),
                 QStringLiteral("+81 90 1234 5678"),
                 {},
                 {QStringLiteral("cell"), QStringLiteral("pref")}},
                {PhonePropId(2), QStringLiteral("٠١٢"), {}, {QStringLiteral("x-odd type")}}};
    CContact b;
    b.name = QStringLiteral("Plain");
    const QByteArray data = CVCardWriter::Write({a, b});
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
    EXPECT_TRUE(cards[0].phones[1].types.isEmpty());
    EXPECT_EQ(cards[1].name, QStringLiteral("Plain"));
    EXPECT_TRUE(cards[1].phones.empty());
}

} // namespace
