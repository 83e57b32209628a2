#pragma once

#include "platform/os/text.h"

#include <QStringList>

#include <vector>

// A recipient's values for the fields of a message text.
struct FieldValues {
    Text firstName;
    Text lastName;
    Text name; // as the contact shows it
    Text number;
};

// A message text with fields in it: "{first name}", "{last name}", "{name}", "{number}",
// each with an optional fallback after a bar ("{first name|friend}"). Field names are
// matched without regard to case and extra spaces; "{{" and "}}" stand for literal braces.
//
//     const CMessageFields fields(text);
//     if (!fields.UnknownField().isEmpty()) ... refuse
//     const Text own = fields.Expand(values);
class CMessageFields {
public:
    enum class Field { FirstName, LastName, Name, Number };
    static constexpr int kFieldCount = 4;

    explicit CMessageFields(const Text& text);

    // Whether the text names a field: only then does each recipient get a text of its own.
    bool HasFields() const { return m_hasFields; }
    // Whether expanding may change the text at all (fields or doubled braces).
    bool HasMarkup() const { return m_hasMarkup; }
    // The first field that names nothing known, as it stands in the text with its braces
    // ("{frist name}", or "{first name" when its brace is never closed); empty when none.
    const Text& UnknownField() const { return m_unknown; }

    // The text as a recipient with these values gets it; a field without a value takes its
    // fallback, or becomes empty without one.
    Text Expand(const FieldValues& values) const;
    // The fields the text uses without a fallback that have no value in `values`.
    std::vector<Field> MissingValues(const FieldValues& values) const;

    // "first name", "last name", "name", "number": how a field is written between braces.
    static Text FieldName(Field field);
    // "{first name}" and so on, in the order of Field.
    static QStringList FieldTexts();
    static const Text& ValueOf(const FieldValues& values, Field field);

private:
    struct Piece {
        Text literal; // used when !isField
        bool isField = false;
        Field field = Field::Name;
        bool hasFallback = false;
        Text fallback;
    };

    static Piece Literal(const Text& text);

    std::vector<Piece> m_pieces;
    bool m_hasFields = false;
    bool m_hasMarkup = false;
    Text m_unknown;
};
