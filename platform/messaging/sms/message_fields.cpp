#include "platform/messaging/sms/message_fields.h"

#include <array>
#include <optional>

namespace {

constexpr std::array<CMessageFields::Field, CMessageFields::kFieldCount> kFields = {
    CMessageFields::Field::FirstName, CMessageFields::Field::LastName, CMessageFields::Field::Name,
    CMessageFields::Field::Number};

// The longest unknown field shown back to the user; the rest is cut with "…".
constexpr qsizetype kShownUnknown = 40;

std::optional<CMessageFields::Field> FieldNamed(const Text& written) {
    const Text key = written.simplified().toCaseFolded();
    for (const CMessageFields::Field field : kFields)
        if (key == CMessageFields::FieldName(field))
            return field;
    return std::nullopt;
}

Text Shown(const Text& markup) {
    return markup.size() <= kShownUnknown ? markup : markup.left(kShownUnknown - 1) + QChar(0x2026);
}

} // namespace

CMessageFields::Piece CMessageFields::Literal(const Text& text) {
    Piece piece;
    piece.literal = text;
    return piece;
}

CMessageFields::CMessageFields(const Text& text) {
    Text literal;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if ((c == u'{' || c == u'}') && i + 1 < size && text[i + 1] == c) {
            literal += c;
            m_hasMarkup = true;
            ++i;
            continue;
        }
        if (c != u'{') {
            // A lone closing brace stands for itself.
            literal += c;
            continue;
        }
        m_hasMarkup = true;
        const qsizetype close = text.indexOf(u'}', i + 1);
        const Text inside = close < 0 ? text.mid(i + 1) : text.mid(i + 1, close - i - 1);
        const qsizetype bar = inside.indexOf(u'|');
        const std::optional<Field> field = FieldNamed(bar < 0 ? inside : inside.left(bar));
        if (close < 0 || !field) {
            if (m_unknown.isEmpty())
                m_unknown = Shown(close < 0 ? text.mid(i) : text.mid(i, close - i + 1));
            // Kept as typed, so that nothing of it is lost should it ever be shown.
            literal += close < 0 ? text.mid(i) : text.mid(i, close - i + 1);
            i = close < 0 ? size : close;
            continue;
        }
        if (!literal.isEmpty()) {
            m_pieces.push_back(Literal(literal));
            literal.clear();
        }
        Piece piece;
        piece.isField = true;
        piece.field = *field;
        piece.hasFallback = bar >= 0;
        if (bar >= 0)
            piece.fallback = inside.mid(bar + 1);
        m_pieces.push_back(std::move(piece));
        m_hasFields = true;
        i = close;
    }
    if (!literal.isEmpty())
        m_pieces.push_back(Literal(literal));
}

Text CMessageFields::Expand(const FieldValues& values) const {
    Text out;
    for (const Piece& piece : m_pieces) {
        if (!piece.isField) {
            out += piece.literal;
            continue;
        }
        const Text& value = ValueOf(values, piece.field);
        out += value.isEmpty() ? piece.fallback : value;
    }
    return out;
}

std::vector<CMessageFields::Field> CMessageFields::MissingValues(const FieldValues& values) const {
    std::vector<Field> missing;
    for (const Piece& piece : m_pieces) {
        if (!piece.isField || piece.hasFallback || !ValueOf(values, piece.field).isEmpty())
            continue;
        bool known = false;
        for (const Field f : missing)
            known = known || f == piece.field;
        if (!known)
            missing.push_back(piece.field);
    }
    return missing;
}

Text CMessageFields::FieldName(Field field) {
    switch (field) {
    case Field::FirstName:
        return QStringLiteral("first name");
    case Field::LastName:
        return QStringLiteral("last name");
    case Field::Name:
        return QStringLiteral("name");
    case Field::Number:
        return QStringLiteral("number");
    }
    return Text();
}

QStringList CMessageFields::FieldTexts() {
    QStringList texts;
    for (const Field field : kFields)
        texts.append(u'{' + FieldName(field) + u'}');
    return texts;
}

const Text& CMessageFields::ValueOf(const FieldValues& values, Field field) {
    switch (field) {
    case Field::FirstName:
        return values.firstName;
    case Field::LastName:
        return values.lastName;
    case Field::Number:
        return values.number;
    case Field::Name:
        break;
    }
    return values.name;
}
