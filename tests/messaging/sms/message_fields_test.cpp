#include "platform/messaging/sms/message_fields.h"

#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

namespace {

using Field = CMessageFields::Field;

const FieldValues kAnna{QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("Anna Berg"),
                        QStringLiteral("+4915112345678")};
const FieldValues kNoFirst{Text(), QStringLiteral("Ode"), QStringLiteral("Ode Choir"),
                           QStringLiteral("0301234")};

struct ExpandCase {
    const char16_t* text;
    FieldValues values;
    const char16_t* expected;
};

TEST(MessageFieldsTest, ExpandsEveryRuleOnATable) {
    const ExpandCase cases[] = {
        {u"Hi {first name}, practice moves to Thursday", kAnna,
         u"Hi Anna, practice moves to Thursday"},
        {u"{first name} {last name} / {name} / {number}", kAnna,
         u"Anna Berg / Anna Berg / +4915112345678"},
        // Case and extra spaces do not count; the fallback is taken as typed.
        {u"{First Name}{ FIRST   name }{\tfirst name\n}", kAnna, u"AnnaAnnaAnna"},
        {u"Hi {first name|friend}!", kNoFirst, u"Hi friend!"},
        {u"Hi {first name|friend}!", kAnna, u"Hi Anna!"},
        {u"Hi {first name| dear friend }!", kNoFirst, u"Hi  dear friend !"},
        {u"Hi {first name|}!", kNoFirst, u"Hi !"},
        // No value, no fallback: empty.
        {u"Hi {first name}!", kNoFirst, u"Hi !"},
        // Only the first bar splits: the fallback may hold one.
        {u"{first name|a|b}", kNoFirst, u"a|b"},
        // Doubled braces stand for themselves, inside text and around a field.
        {u"{{first name}}", kAnna, u"{first name}"},
        {u"{{{first name}}}", kAnna, u"{Anna}"},
        {u"a }} b {{ c", kAnna, u"a } b { c"},
        // A lone closing brace is no markup.
        {u"smile :} {name}", kAnna, u"smile :} Anna Berg"},
        // A value holding braces is not read again.
        {u"{name}", FieldValues{Text(), Text(), QStringLiteral("{number}"), Text()}, u"{number}"},
        {u"", kAnna, u""},
        {u"no fields at all", kAnna, u"no fields at all"},
        // Outside the GSM alphabet, surrogate pairs and all.
        {u"Merhaba {first name} \U0001F600",
         FieldValues{QStringLiteral("Şule"), Text(), Text(), Text()}, u"Merhaba Şule \U0001F600"},
    };
    for (const ExpandCase& c : cases) {
        const Text text = Text::fromUtf16(c.text);
        const CMessageFields fields(text);
        EXPECT_TRUE(fields.UnknownField().isEmpty()) << text.toStdString();
        EXPECT_EQ(fields.Expand(c.values), Text::fromUtf16(c.expected)) << text.toStdString();
    }
}

TEST(MessageFieldsTest, ReportsTheFirstUnknownFieldAsTyped) {
    const struct {
        const char16_t* text;
        const char16_t* unknown;
    } cases[] = {
        {u"Hi {frist name}, {first name}", u"{frist name}"},
        {u"{first name} and {nmae|x} and {bad}", u"{nmae|x}"},
        {u"{}", u"{}"},
        {u"{|friend}", u"{|friend}"},
        {u"{firstname}", u"{firstname}"},
        // Never closed: what follows the brace is shown, not lost.
        {u"Hi {first name", u"{first name"},
        {u"{{ fine }} but {", u"{"},
    };
    for (const auto& c : cases) {
        const CMessageFields fields(Text::fromUtf16(c.text));
        EXPECT_EQ(fields.UnknownField(), Text::fromUtf16(c.unknown))
            << Text::fromUtf16(c.text).toStdString();
    }
    const CMessageFields long_(u'{' + Text(100, u'x') + u'}');
    EXPECT_EQ(long_.UnknownField().size(), 40);
    EXPECT_TRUE(long_.UnknownField().endsWith(QChar(0x2026)));
}

TEST(MessageFieldsTest, TellsFieldsFromLiteralBraces) {
    EXPECT_FALSE(CMessageFields(QStringLiteral("plain")).HasFields());
    EXPECT_FALSE(CMessageFields(QStringLiteral("plain")).HasMarkup());
    EXPECT_FALSE(CMessageFields(QStringLiteral("a {{b}}")).HasFields());
    EXPECT_TRUE(CMessageFields(QStringLiteral("a {{b}}")).HasMarkup());
    EXPECT_FALSE(CMessageFields(QStringLiteral("{frist}")).HasFields());
    EXPECT_TRUE(CMessageFields(QStringLiteral("x {NUMBER}")).HasFields());
}

TEST(MessageFieldsTest, NamesTheFieldsThatAreMissingWithoutFallback) {
    const CMessageFields fields(
        QStringLiteral("{first name} {first name} {last name|x} {name} {number}"));
    EXPECT_TRUE(fields.MissingValues(kAnna).empty());
    EXPECT_EQ(fields.MissingValues(kNoFirst), std::vector<Field>{Field::FirstName});
    EXPECT_EQ(fields.MissingValues(FieldValues{}),
              (std::vector<Field>{Field::FirstName, Field::Name, Field::Number}));
    EXPECT_EQ(CMessageFields::FieldTexts(),
              (QStringList{QStringLiteral("{first name}"), QStringLiteral("{last name}"),
                           QStringLiteral("{name}"), QStringLiteral("{number}")}));
}

} // namespace
