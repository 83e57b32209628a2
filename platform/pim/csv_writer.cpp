#include "platform/pim/csv_writer.h"

#include <algorithm>

namespace {

void AppendField(QByteArray* out, const Text& value, bool first) {
    if (!first)
        out->append(',');
    out->append('"');
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "\"\"");
    out->append(bytes);
    out->append('"');
}

} // namespace

QByteArray CCsvWriter::Write(const std::vector<CContact>& contacts) {
    std::size_t phones = 1;
    for (const CContact& c : contacts)
        phones = std::max(phones, c.phones.size());
    QByteArray out("\xEF\xBB\xBF");
    AppendField(&out, QStringLiteral("Name"), true);
    AppendField(&out, QStringLiteral("First Name"), false);
    AppendField(&out, QStringLiteral("Last Name"), false);
    for (std::size_t n = 1; n <= phones; ++n) {
        AppendField(&out, QStringLiteral("Phone %1 - Label").arg(n), false);
        AppendField(&out, QStringLiteral("Phone %1 - Value").arg(n), false);
        AppendField(&out, QStringLiteral("Phone %1 - Types").arg(n), false);
    }
    AppendField(&out, QStringLiteral("UID"), false);
    out.append("\r\n");
    for (const CContact& c : contacts) {
        AppendField(&out, c.name, true);
        AppendField(&out, c.givenName, false);
        AppendField(&out, c.familyName, false);
        for (std::size_t n = 0; n < phones; ++n) {
            const bool has = n < c.phones.size();
            AppendField(&out, has ? c.phones[n].label : Text(), false);
            AppendField(&out, has ? c.phones[n].number : Text(), false);
            AppendField(&out, has ? c.phones[n].types.join(u',') : Text(), false);
        }
        AppendField(&out, c.uid, false);
        out.append("\r\n");
    }
    return out;
}
