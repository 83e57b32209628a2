#include "platform/pim/vcard_writer.h"

namespace {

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
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out->append(line.constData() + start, cut - start);
        out->append("\r\n ");
        start = cut;
        width = kWidth - 1;
    }
    out->append(line.constData() + start, line.size() - start);
    out->append("\r\n");
}

} // namespace

QByteArray CVCardWriter::Write(const std::vector<CContact>& contacts) {
    QByteArray out;
    for (const CContact& c : contacts) {
        out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        if (!c.uid.isEmpty())
            AppendFolded(&out, "UID:" + Escape(c.uid));
        AppendFolded(&out, "FN:" + Escape(c.name));
        AppendFolded(&out, "N:" + Escape(c.name) + ";;;;");
        for (const CPhoneNumber& p : c.phones) {
            QByteArray line = "TEL";
            QStringList types;
            for (const Text& t : p.types) {
                // Only parameter-safe type names go out.
                bool plain = !t.isEmpty();
                for (const QChar ch : t)
                    plain = plain && (ch.isLetterOrNumber() || ch == u'-') && ch.unicode() < 128;
                if (plain)
                    types.append(t);
            }
            if (!types.isEmpty())
                line += ";TYPE=" + types.join(u',').toUtf8();
            line += ":" + Escape(p.number);
            AppendFolded(&out, line);
        }
        out += "END:VCARD\r\n";
    }
    return out;
}
