#include "platform/pim/vcard_reader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// An independent vCard reader's view of a file: per card FN, UID and each TEL with its
// sorted types (PREF=n counted as the type pref, as this reader does).
const char* const kDump = R"py(
import json, sys, vobject
out = []
data = open(sys.argv[1], 'rb').read().decode('utf-8')
for card in vobject.readComponents(data, ignoreUnreadable=False):
    c = card.contents
    tels = []
    for t in c.get('tel', []):
        types = []
        for k, v in t.params.items():
            if k.upper() == 'TYPE':
                for x in v:
                    types += [y.strip().lower() for y in x.split(',') if y.strip()]
            elif k.upper() == 'PREF':
                types.append('pref')  # 4.0's PREF=n is 3.0's TYPE=pref
        for s in t.singletonparams:
            if s.upper() not in ('QUOTED-PRINTABLE', 'BASE64', '8BIT', '7BIT'):
                types.append(s.lower())
        value = t.value
        if value.lower().startswith('tel:'):
            value = value[4:].split(';')[0]
        tels.append([value.strip(), sorted(set(types))])
    out.append({'fn': c['fn'][0].value if 'fn' in c else None,
                'uid': c['uid'][0].value if 'uid' in c else '', 'tel': tels})
print(json.dumps(out, ensure_ascii=False))
)py";

// Exports as phones and address books write them.
const char* const kSamples[] = {
    // A phone's 2.1 export with quoted-printable UTF-8.
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;"
    "J=C3=BCrgen;;;\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BCller\r\n"
    "TEL;CELL;PREF:+49 170 1234567\r\nTEL;HOME;VOICE:030 555\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Plain Name\r\nTEL;WORK;FAX:+1 212 555 0199\r\n"
    "END:VCARD\r\n",
    // An address book's 3.0 export: folding, escapes, grouped numbers, several TYPEs.
    "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Example//EN\r\nUID:abc-1\r\n"
    "N:Smith;Jane;;;\r\nFN:Smith\\, Jane\r\nORG:Acme\\, Inc.;Sales\r\n"
    "item1.TEL;type=pref:+1 (555)\r\n  0100\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\n"
    "TEL;TYPE=CELL,VOICE;TYPE=pref:+1 555 0101\r\nTEL;type=HOME;type=VOICE:+1 555 0102\r\n"
    "NOTE:Line one\\nLine two\r\nEND:VCARD\r\n",
    // A 4.0 export with quoted types, tel URIs and non-ASCII names.
    "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n"
    "FN:Zoë 😀 Łukasz\r\nN:Łukasz;Zoë;;;\r\nTEL;VALUE=uri;PREF=1;TYPE=\"voice,home\":tel:+1-555-"
    "555-5555;ext=5555\r\nTEL;VALUE=uri;TYPE=cell:tel:+33-01-23-45-67\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:日本 太郎\r\nTEL;TYPE=work:03-1234-5678\r\nEND:VCARD\r\n",
};

// For the 4.0 number with PREF=1 and TYPE="voice,home", the script cuts "tel:" and ";ext=5555" and
// both sides must give "+1-555-555-5555" with home, pref and voice.
TEST(VCardCrossCheck, AgreesWithAnIndependentReader) {
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import vobject")});
    // waitForFinished is also false when Python cannot be started, so a missing interpreter skips
    // the test too. The exit code means something only after a normal exit, hence the check before
    // it.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "python3-vobject is not installed";

    QTemporaryDir dir;
    const QString script = dir.path() + QStringLiteral("/dump.py");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Leaving the block closes the file, so the buffered script is on disk before Python opens
        // it; the samples below are written the same way.
        f.write(kDump);
    }
    int index = 0;
    for (const char* sample : kSamples) {
        SCOPED_TRACE(index);
        const QString file = dir.path() + QStringLiteral("/sample%1.vcf").arg(index++);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(sample);
        }
        QProcess dump;
        dump.start(python, {script, file});
        ASSERT_TRUE(dump.waitForFinished(30000));
        // From here on trouble is a failure, not a skip: a sample that vobject cannot read ends
        // the script with an error, whose text is shown.
        ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
        // The script prints non-ASCII letters unescaped and fromJson expects UTF-8, so Python's
        // standard output has to be UTF-8 for the names to compare. Output that is not JSON
        // becomes an empty array and stops at the size check below.
        const QJsonArray theirs = QJsonDocument::fromJson(dump.readAllStandardOutput()).array();

        std::vector<CContactCard> ours;
        CVCardError error;
        ASSERT_TRUE(CVCardReader::ReadFile(file, &ours, &error)) << error.message.toStdString();
        ASSERT_EQ(ours.size(), static_cast<std::size_t>(theirs.size()));
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const QJsonObject card = theirs[static_cast<int>(i)].toObject();
            // The script gives null for a card without FN. This reader then builds a name from
            // other fields, which has no counterpart to compare with.
            if (!card[QLatin1String("fn")].isNull()) {
                EXPECT_EQ(ours[i].name, card[QLatin1String("fn")].toString());
            }
            EXPECT_EQ(ours[i].uid, card[QLatin1String("uid")].toString());
            const QJsonArray tels = card[QLatin1String("tel")].toArray();
            ASSERT_EQ(ours[i].phones.size(), static_cast<std::size_t>(tels.size()));
            for (std::size_t j = 0; j < ours[i].phones.size(); ++j) {
                const QJsonArray tel = tels[static_cast<int>(j)].toArray();
                EXPECT_EQ(ours[i].phones[j].number, tel[0].toString());
                QStringList types = ours[i].phones[j].types;
                // The script sorts its types, while the reader keeps them in file order:
                // "cell,voice,pref" becomes cell, pref, voice on both sides. The script also drops
                // repeats, which nothing here does for the reader's list, so a sample that repeats
                // a type passes only if the reader drops repeats itself.
                std::sort(types.begin(), types.end());
                QStringList expected;
                for (const auto& t : tel[1].toArray())
                    expected.append(t.toString());
                EXPECT_EQ(types, expected);
            }
        }
    }
}

} // namespace
