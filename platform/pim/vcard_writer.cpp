#include "platform/pim/vcard_writer.h"

#include "platform/pim/search_key.h"

namespace {

// The text a;b becomes a\;b, and a CRLF becomes one \n escape because the carriage return is
// dropped; a raw break would end the property early.
QByteArray Escape(const Text& text) {
    Text out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u',' || c == u';')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c != u'\r')
            out += c;
    }
    return out.toUtf8();
}

// Folds at 75 octets, never inside a UTF-8 sequence.
void AppendFolded(QByteArray* out, const QByteArray& line) {
    constexpr qsizetype kWidth = 75;
    qsizetype start = 0;
    qsizetype width = kWidth;
    while (line.size() - start > width) {
        qsizetype cut = start + width;
        // A byte of the form 10xxxxxx continues a character, so the cut steps back to that
        // character's first byte.
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out->append(line.constData() + start, cut - start);
        out->append("\r\n ");
        start = cut;
        // The leading space of a continuation counts towards the 75 octets, so 74 are left: 200
        // ASCII bytes go out as 75, 74 and 51.
        width = kWidth - 1;
    }
    out->append(line.constData() + start, line.size() - start);
    out->append("\r\n");
}

// A type as a parameter value: bare when it is a plain name, quoted when it holds more;
// one that even quotes cannot carry is left out.
QByteArray TypeValue(const Text& type) {
    bool plain = !type.isEmpty();
    bool quotable = !type.isEmpty();
    for (const QChar ch : type) {
        plain = plain && (ch.isLetterOrNumber() || ch == u'-') && ch.unicode() < 128;
        quotable = quotable && ch != u'"' && ch != u',' && ch.unicode() >= 0x20 && ch != u'\x7f';
    }
    if (plain)
        return type.toUtf8();
    return quotable ? '"' + type.toUtf8() + '"' : QByteArray();
}

} // namespace

QByteArray CVCardWriter::Write(const std::vector<CContact>& contacts) {
    QByteArray out;
    for (const CContact& c : contacts) {
        out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        if (!c.uid.isEmpty())
            AppendFolded(&out, "UID:" + Escape(c.uid));
        AppendFolded(&out, "FN:" + Escape(c.name));
        AppendFolded(&out, "N:" + Escape(c.familyName) + ";" + Escape(c.givenName) + ";;;");
        int item = 0;
        for (const CPhoneNumber& p : c.phones) {
            QList<QByteArray> types;
            for (const Text& t : p.types)
                if (const QByteArray value = TypeValue(t); !value.isEmpty())
                    types.append(value);
            // A label of the number's own, as address books keep one: on a grouped X-ABLabel.
            const bool ownLabel = !p.label.isEmpty() && p.label != PhoneLabel(p.types);
            QByteArray group;
            if (ownLabel)
                group = "item" + QByteArray::number(++item) + '.';
            QByteArray line = group + "TEL";
            if (!types.isEmpty())
                line += ";TYPE=" + types.join(',');
            line += ":" + Escape(p.number);
            AppendFolded(&out, line);
            if (ownLabel)
                AppendFolded(&out, group + "X-ABLabel:" + Escape(p.label));
        }
        out += "END:VCARD\r\n";
    }
    return out;
}
