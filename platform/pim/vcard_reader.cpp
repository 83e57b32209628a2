#include "platform/pim/vcard_reader.h"

#include "platform/pim/contact_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <map>
#include <optional>
#include <utility>

namespace {

// One parameter of a property. A bare one, such as HOME in "TEL;HOME:123", has its text as the
// single entry of values.
struct CParam {
    QByteArray name; // upper case; empty for a 2.1 bare parameter
    QList<QByteArray> values;
};

// A logical line taken apart. The value is still encoded and escaped; DecodeText undoes the
// encoding, and the users of the text undo the escapes.
struct CProperty {
    QByteArray group;
    QByteArray name; // upper case
    std::vector<CParam> params;
    QByteArray value;
    int line = 0;
};

// A property line after its continuation lines have been joined on; line is the number of its
// first physical line, so warnings point there.
struct CLogicalLine {
    QByteArray text;
    int line = 0;
    bool quotedPrintable = false;
    bool tooLong = false; // its text was dropped at kMaxLineBytes
};

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// Where the value begins: the first ':' outside double quotes.
qsizetype ValueColon(QByteArrayView line) {
    // Parameter values may hold colons in quotes: in TEL;X="a:b":123 the colon at index 8 is
    // passed over and 11 is returned. The result is -1 when no colon lies outside quotes.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

// A quick test on the raw line, needed before parsing because it decides how the following
// physical lines are joined. Only the part before the value counts, so a value that mentions the
// words does not match.
bool HeadIsQuotedPrintable(QByteArrayView line) {
    const qsizetype colon = ValueColon(line);
    const QByteArrayView head = colon < 0 ? line : line.first(colon);
    return head.toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}

// The quotes themselves are dropped: TEL;TYPE="a;b" split at ';' gives TEL and TYPE=a;b. The list
// has at least one part, even for empty text, so callers may take front().
QList<QByteArray> SplitOutsideQuotes(QByteArrayView text, char separator) {
    QList<QByteArray> parts;
    QByteArray part;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == separator && !quoted) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    return parts;
}

class CParser {
public:
    CParser(std::vector<CContactCard>* cards, CVCardError* error,
            std::vector<CVCardError>* warnings)
        : m_cards(cards), m_error(error), m_warnings(warnings) {}

    bool Run(const QByteArray& data);

private:
    // Records a fatal problem. HandleLine may still take the message back and turn it into a
    // warning, so a call from ParseProperty does not by itself refuse the file.
    bool Fail(int line, const Text& message) {
        m_error->line = line;
        m_error->message = message;
        return false;
    }
    // Notes a value left out; false, so that a decoder can return it as its own result.
    bool Warn(int line, const Text& message) {
        m_warnings->push_back({line, message, false});
        return false;
    }
    void SkipCard(int line, const Text& message) { m_warnings->push_back({line, message, true}); }
    // Outside a card, text that is no card is what decides whether this is a vCard at all.
    bool Stray(int line, const Text& message);
    bool HandleLine(const CLogicalLine& line);
    bool ParseProperty(const CLogicalLine& line, CProperty* property);
    bool TakeProperty(const CProperty& property);
    bool FinishCard();
    bool DecodeText(const CProperty& property, Text* text);
    bool DecodeBytes(const CProperty& property, Text* text);
    bool DecodeQuotedPrintable(const CProperty& property, QByteArray* bytes);

    std::vector<CContactCard>* m_cards;
    CVCardError* m_error;
    std::vector<CVCardError>* m_warnings;
    bool m_seenCard = false;
    QByteArray m_otherObject; // BEGIN value of a non-card object being passed over
    int m_depth = 0;
    bool m_afterAgent = false; // the last line of the card was an empty AGENT
    int m_cardLine = 0;
    Text m_fn, m_n, m_org, m_uid;
    Text m_given, m_family;                                  // from N
    // The group is kept beside each number because the label with the same group can come later in
    // the card; FinishCard joins them.
    std::vector<std::pair<CCardPhone, QByteArray>> m_phones; // with their group
    std::map<QByteArray, Text> m_labels;
    std::map<Text, int> m_uidLines; // where each UID of the file was first met
};

// Gives the first parameter of that name, or null. Stored names are upper case, so the name asked
// for must be too.
const CParam* FindParam(const CProperty& property, const char* name) {
    for (const CParam& p : property.params)
        if (p.name == name)
            return &p;
    return nullptr;
}

// The stored text is raised to upper case for the comparison, so value has to be given in upper
// case.
bool HasBareParam(const CProperty& property, const char* value) {
    for (const CParam& p : property.params)
        if (p.name.isEmpty() && !p.values.isEmpty() && p.values.front().toUpper() == value)
            return true;
    return false;
}

// Text with vCard escapes undone: \n, \, \; \: and \\.
Text Unescape(const Text& text) {
    Text out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash that ends the text escapes nothing and is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // Any character other than n or N stands for itself, so "\\" gives one backslash and an
        // unknown escape just loses its backslash.
        const QChar next = text[++i];
        if (next == u'n' || next == u'N')
            out += u'\n';
        else
            out += next;
    }
    return out;
}

// The components of a structured value (N, ORG), split at unescaped ';'.
QStringList Components(const Text& text) {
    QStringList parts;
    Text part;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is copied whole, so that its ';' does not split and Unescape can undo it
        // later: "Smith\;Jones;Ann" gives "Smith;Jones" and "Ann".
        if (text[i] == u'\\' && i + 1 < text.size()) {
            part += text[i];
            part += text[++i];
        } else if (text[i] == u';') {
            parts.append(Unescape(part));
            part.clear();
        } else {
            part += text[i];
        }
    }
    parts.append(Unescape(part));
    return parts;
}

// Puts the components into spoken order: "Doe;Ann;Mary,Lou;Dr.;" becomes "Dr. Ann Mary Lou Doe".
// Commas between several names in one component turn into spaces, and missing or empty components
// are passed over.
Text NameFromN(const Text& value) {
    const QStringList c = Components(value);
    // family; given; additional; prefixes; suffixes
    const int order[] = {3, 1, 2, 0, 4};
    QStringList words;
    for (const int i : order) {
        if (i < c.size()) {
            const Text w = Text(c[i]).replace(u',', u' ').simplified();
            if (!w.isEmpty())
                words.append(w);
        }
    }
    return words.join(u' ');
}

Text CleanLabel(Text label) {
    // Some address books wrap their standard labels as _$!<Name>!$_.
    label = label.trimmed();
    // The wrapping is 4 characters at each end: "_$!<Home>!$_" has 12, so mid(4, 4) leaves "Home".
    if (label.startsWith(QLatin1String("_$!<")) && label.endsWith(QLatin1String(">!$_")))
        label = label.mid(4, label.size() - 8);
    return label;
}

bool CParser::Run(const QByteArray& input) {
    QByteArray data = input;
    if (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
    } else if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                  : QStringDecoder::Utf16BE,
                                      QStringDecoder::Flag::Stateless);
        const Text text = decoder(QByteArrayView(data).sliced(2));
        if (decoder.hasError())
            return Fail(0, QCoreApplication::translate("velotext-contacts", "damaged UTF-16 text"));
        data = text.toUtf8();
    }
    // Old Macintosh files end their lines with CR alone.
    if (!data.contains('\n'))
        data.replace('\r', '\n');

    std::optional<CLogicalLine> current;
    int lineNo = 0;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = data.size();
        QByteArrayView physical(data.constData() + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (physical.endsWith('\r'))
            physical.chop(1);
        if (current) {
            bool joined = false;
            if (current->quotedPrintable && current->text.endsWith('=') &&
                physical.trimmed().compare(QByteArrayView("END:VCARD"), Qt::CaseInsensitive)) {
                current->text.chop(1);
                current->text += physical;
                joined = true;
            } else if (!physical.isEmpty() && (physical[0] == ' ' || physical[0] == '\t')) {
                current->text += physical.sliced(1);
                joined = true;
            }
            if (joined) {
                if (current->text.size() > CVCardReader::kMaxLineBytes) {
                    // The rest of it is still passed over, so that it is not read as lines.
                    current->tooLong = true;
                    current->text.truncate(CVCardReader::kMaxLineBytes);
                }
                continue;
            }
            if (!HandleLine(*current))
                return false;
            current.reset();
        }
        if (physical.trimmed().isEmpty())
            continue;
        const bool tooLong = physical.size() > CVCardReader::kMaxLineBytes;
        if (tooLong)
            physical.truncate(CVCardReader::kMaxLineBytes);
        current =
            CLogicalLine{physical.toByteArray(), lineNo, HeadIsQuotedPrintable(physical), tooLong};
    }
    if (current && !HandleLine(*current))
        return false;
    if (m_depth > 0)
        SkipCard(m_cardLine, QCoreApplication::translate(
                                 "velotext-contacts",
                                 "card left out: it has no END:VCARD (the file is cut off?)"));
    return true;
}

// True lets the parse go on with a warning; false refuses the file, which happens only before the
// first BEGIN:VCARD.
bool CParser::Stray(int line, const Text& message) {
    if (!m_seenCard)
        return Fail(line, message + QStringLiteral(": not a vCard file"));
    Warn(line, message + QStringLiteral(", outside any card: left out"));
    return true;
}

bool CParser::ParseProperty(const CLogicalLine& line, CProperty* property) {
    const qsizetype colon = ValueColon(line.text);
    if (colon < 0)
        return Fail(line.line,
                    QCoreApplication::translate("velotext-contacts", "not a vCard line (no ':')"));
    property->line = line.line;
    property->value = line.text.sliced(colon + 1);
    const QList<QByteArray> head = SplitOutsideQuotes(QByteArrayView(line.text).first(colon), ';');
    QByteArray name = head.front().trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0) {
        property->group = name.first(dot).toUpper();
        name = name.sliced(dot + 1);
    }
    if (name.isEmpty())
        return Fail(line.line, QCoreApplication::translate("velotext-contacts",
                                                           "a line without a property name"));
    for (const char c : name + property->group)
        if (!IsNameChar(c) && c != '.')
            return Fail(line.line,
                        QCoreApplication::translate("velotext-contacts", "damaged property name"));
    property->name = name.toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray& raw = head[i];
        CParam param;
        const qsizetype eq = raw.indexOf('=');
        if (eq < 0) {
            param.values.append(raw.trimmed());
        } else {
            param.name = raw.first(eq).trimmed().toUpper();
            for (const QByteArray& v : raw.sliced(eq + 1).split(','))
                param.values.append(v.trimmed());
        }
        property->params.push_back(std::move(param));
    }
    return true;
}

bool CParser::HandleLine(const CLogicalLine& line) {
    CProperty property;
    Text damage;
    if (line.text.contains('\0'))
        damage = QCoreApplication::translate("velotext-contacts", "binary data");
    else if (line.tooLong)
        damage = QCoreApplication::translate("velotext-contacts", "line longer than %1 MB")
                     .arg(CVCardReader::kMaxLineBytes >> 20);
    else if (!ParseProperty(line, &property)) {
        damage = m_error->message;
        *m_error = {};
    }
    if (!damage.isEmpty()) {
        if (m_depth == 0 && m_otherObject.isEmpty())
            return Stray(line.line, damage);
        if (m_depth == 1)
            Warn(line.line, damage + QStringLiteral(": value left out"));
        return true;
    }
    const QByteArray value = property.value.trimmed().toUpper();
    if (!m_otherObject.isEmpty()) {
        if (property.name == "END" && value == m_otherObject)
            m_otherObject.clear();
        return true;
    }
    const bool agentCard = m_afterAgent;
    m_afterAgent = m_depth == 1 && property.name == "AGENT" && value.isEmpty();
    if (property.name == "BEGIN") {
        // Only a 2.1 AGENT holds a card inside a card; any other BEGIN:VCARD is the next card,
        // and taking it as a nested one would lose every card after a cut-off one.
        if (m_depth == 1 && value == "VCARD" && !agentCard) {
            SkipCard(m_cardLine,
                     QCoreApplication::translate("velotext-contacts",
                                                 "card left out: it has no END:VCARD before the "
                                                 "next card"));
            m_depth = 0;
        }
        if (m_depth == 0) {
            if (value != "VCARD") {
                if (!Stray(line.line, QCoreApplication::translate("velotext-contacts",
                                                                  "expected BEGIN:VCARD")))
                    return false;
                m_otherObject = value.isEmpty() ? QByteArray("?") : value;
                return true;
            }
            m_seenCard = true;
            m_cardLine = line.line;
            m_fn.clear();
            m_n.clear();
            m_given.clear();
            m_family.clear();
            m_org.clear();
            m_uid.clear();
            m_phones.clear();
            m_labels.clear();
        }
        ++m_depth;
        return true;
    }
    if (property.name == "END") {
        if (m_depth == 0)
            return Stray(line.line, QStringLiteral("END without BEGIN:VCARD"));
        if (--m_depth == 0) {
            if (value != "VCARD")
                Warn(line.line,
                     QCoreApplication::translate("velotext-contacts",
                                                 "expected END:VCARD; taken as the card's end"));
            return FinishCard();
        }
        return true;
    }
    if (m_depth == 0)
        return Stray(line.line,
                     QCoreApplication::translate("velotext-contacts", "expected BEGIN:VCARD"));
    // Cards inside cards (2.1 AGENT) are not contacts of their own.
    if (m_depth > 1)
        return true;
    return TakeProperty(property);
}

bool CParser::DecodeQuotedPrintable(const CProperty& property, QByteArray* bytes) {
    const QByteArray& in = property.value;
    QByteArray out;
    out.reserve(in.size());
    auto hex = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '=') {
            out += in[i];
            continue;
        }
        if (i + 1 == in.size())
            break; // a soft break at the very end
        const int hi = i + 2 < in.size() ? hex(in[i + 1]) : -1;
        const int lo = i + 2 < in.size() ? hex(in[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return Warn(
                property.line,
                QCoreApplication::translate("velotext-contacts",
                                            "bad quoted-printable sequence \"%1\" in "
                                            "%2: value left out")
                    .arg(QString::fromLatin1(in.mid(i, 3)), QString::fromLatin1(property.name)));
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    *bytes = std::move(out);
    return true;
}

// Control characters (a decoded =00, say) have no place in a name or number.
void DropControls(Text* text) {
    // Tab and line feed are kept, as they count as white space for the callers' simplified() and
    // trimmed().
    text->removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c.unicode() == 0x7F;
    });
}

bool CParser::DecodeText(const CProperty& property, Text* text) {
    if (!DecodeBytes(property, text))
        return false;
    DropControls(text);
    return true;
}

bool CParser::DecodeBytes(const CProperty& property, Text* text) {
    QByteArray bytes = property.value;
    const CParam* encoding = FindParam(property, "ENCODING");
    const QByteArray enc =
        encoding && !encoding->values.isEmpty() ? encoding->values.front().toUpper() : QByteArray();
    if (enc == "QUOTED-PRINTABLE" || HasBareParam(property, "QUOTED-PRINTABLE")) {
        if (!DecodeQuotedPrintable(property, &bytes))
            return false;
    } else if (enc == "B" || enc == "BASE64" || HasBareParam(property, "BASE64")) {
        auto decoded = QByteArray::fromBase64Encoding(bytes.trimmed(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return Warn(property.line,
                        QCoreApplication::translate("velotext-contacts",
                                                    "bad base64 data in %1: value left out")
                            .arg(QString::fromLatin1(property.name)));
        bytes = *decoded;
    }
    const CParam* charset = FindParam(property, "CHARSET");
    if (charset && !charset->values.isEmpty() && !charset->values.front().isEmpty()) {
        const QByteArray name = charset->values.front();
        QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return Warn(
                property.line,
                QCoreApplication::translate("velotext-contacts",
                                            "unknown character set \"%1\" in %2: value left out")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(property.name)));
        *text = decoder(bytes);
        if (decoder.hasError())
            return Warn(property.line,
                        QCoreApplication::translate("velotext-contacts",
                                                    "text that is not valid %1 in %2: value "
                                                    "left out")
                            .arg(QString::fromLatin1(name), QString::fromLatin1(property.name)));
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8(bytes);
    if (utf8.hasError()) {
        // Older phones write their own 8-bit character set without naming it.
        QStringDecoder legacy("windows-1252");
        *text = legacy.isValid() ? legacy(bytes) : QString::fromLatin1(bytes);
    }
    return true;
}

bool CParser::TakeProperty(const CProperty& property) {
    const QByteArray& name = property.name;
    if (name != "FN" && name != "N" && name != "ORG" && name != "TEL" && name != "UID" &&
        name != "X-ABLABEL")
        return true;
    Text text;
    if (!DecodeText(property, &text))
        return true;
    if (name == "FN") {
        if (m_fn.isEmpty())
            m_fn = Unescape(text).simplified();
    } else if (name == "N") {
        if (m_n.isEmpty()) {
            m_n = NameFromN(text);
            const QStringList parts = Components(text);
            auto part = [&](int i) {
                return Text(parts.value(i)).replace(u',', u' ').simplified();
            };
            m_family = part(0);
            m_given = part(1);
        }
    } else if (name == "ORG") {
        if (m_org.isEmpty())
            m_org = Components(text).value(0).simplified();
    } else if (name == "UID") {
        m_uid = Unescape(text).trimmed();
    } else if (name == "X-ABLABEL") {
        if (!property.group.isEmpty())
            m_labels[property.group] = CleanLabel(Unescape(text));
    } else {
        // An escaped line break is no part of any number.
        Text number = Unescape(text).simplified();
        if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) {
            number = number.mid(4);
            number = number.left(number.indexOf(u';')).trimmed();
        }
        if (number.isEmpty())
            return true;
        if (static_cast<int>(m_phones.size()) >= CVCardReader::kMaxPhonesPerCard) {
            Warn(property.line,
                 QCoreApplication::translate("velotext-contacts",
                                             "more than %1 phone numbers on one card: number "
                                             "left out")
                     .arg(CVCardReader::kMaxPhonesPerCard));
            return true;
        }
        CCardPhone phone;
        phone.number = number;
        auto addType = [&](const QByteArray& t) {
            const Text type = QString::fromUtf8(t).trimmed().toLower();
            if (!type.isEmpty() && !phone.types.contains(type))
                phone.types.append(type);
        };
        for (const CParam& p : property.params) {
            if (p.name == "TYPE") {
                for (const QByteArray& v : p.values)
                    for (const QByteArray& t : v.split(','))
                        addType(t);
            } else if (p.name == "PREF") {
                addType("pref");
            } else if (p.name.isEmpty() && !p.values.isEmpty()) {
                const QByteArray v = p.values.front().toUpper();
                if (v != "QUOTED-PRINTABLE" && v != "BASE64" && v != "8BIT" && v != "7BIT")
                    addType(p.values.front());
            }
        }
        m_phones.emplace_back(std::move(phone), property.group);
    }
    return true;
}

bool CParser::FinishCard() {
    CContactCard card;
    card.line = m_cardLine;
    card.uid = m_uid;
    for (auto& [phone, group] : m_phones) {
        if (!group.isEmpty()) {
            const auto label = m_labels.find(group);
            if (label != m_labels.end())
                phone.label = label->second;
        }
        card.phones.push_back(phone);
    }
    card.name = !m_fn.isEmpty()       ? m_fn
                : !m_n.isEmpty()      ? m_n
                : !m_org.isEmpty()    ? m_org
                : card.phones.empty() ? Text()
                                      : card.phones.front().number;
    card.givenName = m_given;
    // A card that puts its whole name into the family part ("N:Anna Berg;;;;") splits
    // nothing.
    card.familyName = m_given.isEmpty() && m_family == card.name.simplified() ? Text() : m_family;
    if (card.name.trimmed().isEmpty() && card.phones.empty()) {
        SkipCard(m_cardLine,
                 QCoreApplication::translate("velotext-contacts",
                                             "card left out: it has neither a name nor a phone "
                                             "number"));
        return true;
    }
    // A card copied to make another contact often keeps the UID; taken as an update it
    // would turn the first contact, and the references to it, into someone else.
    if (!card.uid.isEmpty()) {
        const auto [first, isFirst] = m_uidLines.emplace(card.uid, m_cardLine);
        if (!isFirst) {
            SkipCard(m_cardLine,
                     QCoreApplication::translate("velotext-contacts",
                                                 "card left out: it has the UID of the card at "
                                                 "line %1 (give a new contact a UID of its own, "
                                                 "or none)")
                         .arg(first->second));
            return true;
        }
    }
    m_cards->push_back(std::move(card));
    return true;
}

} // namespace

// Parses into local lists and hands them over at the end, so that on failure cards and warnings
// keep what they held. Any of the three output pointers may be null.
bool CVCardReader::Parse(const QByteArray& data, std::vector<CContactCard>* cards,
                         CVCardError* error, std::vector<CVCardError>* warnings) {
    std::vector<CContactCard> out;
    std::vector<CVCardError> noted;
    CVCardError ignored;
    CParser parser(&out, error ? error : &ignored, &noted);
    if (!parser.Run(data))
        return false;
    if (cards)
        *cards = std::move(out);
    if (warnings)
        *warnings = std::move(noted);
    return true;
}

bool CVCardReader::ReadFile(const Text& path, std::vector<CContactCard>* cards, CVCardError* error,
                            std::vector<CVCardError>* warnings) {
    CVCardError ignored;
    CVCardError* err = error ? error : &ignored;
    QByteArray data;
    if (!ReadContactFile(path, &data, &err->message)) {
        err->line = 0;
        return false;
    }
    return Parse(data, cards, err, warnings);
}
