#include "platform/messaging/sms/gsm_alphabet.h"
#include "platform/messaging/sms/sms_parts.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Text Repeat(const Text& piece, int times) {
    Text out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

const Text kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

TEST(GsmAlphabet, SeptetsPerCharacter) {
    EXPECT_EQ(GsmSeptets(u'a'), 1);
    EXPECT_EQ(GsmSeptets(u'@'), 1);
    EXPECT_EQ(GsmSeptets(u'\n'), 1);
    for (const char16_t c : {u'€', u'[', u']', u'{', u'}', u'~', u'^', u'\\', u'|'})
        EXPECT_EQ(GsmSeptets(c), 2) << char(c);
    EXPECT_EQ(GsmSeptets(u'\0'), 0);
    EXPECT_EQ(GsmSeptets(u'Ж'), 0);
    EXPECT_EQ(GsmSeptets(u'\t'), 0);
}

TEST(SmsParts, AlphabetAndCutsByLimit) {
    struct Case {
        const char* name;
        Text text;
        bool unicode;
        std::vector<qsizetype> sizes; // UTF-16 units of each part
    } cases[] = {
        {"short Latin", "Hello", false, {5}},
        {"160 septets are one SMS", Repeat("a", 160), false, {160}},
        {"161 septets are two", Repeat("a", 161), false, {153, 8}},
        {"300 Latin", Repeat("x", 300), false, {153, 147}},
        {"escaped characters count twice", Repeat("€", 80), false, {80}},
        {"81 euro signs are 162 septets", Repeat("€", 81), false, {76, 5}},
        {"an escape is never cut", Repeat("a", 152) + "€" + Repeat("b", 10), false, {152, 11}},
        {"70 Cyrillic are one SMS", Repeat("Ж", 70), true, {70}},
        {"71 Cyrillic are two", Repeat("Ж", 71), true, {67, 4}},
        {"35 emoji are 70 units", Repeat(kEmoji, 35), true, {70}},
        {"a surrogate pair is never cut", Repeat(kEmoji, 36), true, {66, 6}},
        {"one emoji makes the text UCS-2", Repeat("a", 100) + kEmoji, true, {67, 35}},
        {"a tab is outside the alphabet", "a\tb", true, {3}},
        {"300 Cyrillic", Repeat("Я", 300), true, {67, 67, 67, 67, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SmsParts parts = SmsParts::Of(c.text);
        EXPECT_EQ(parts.unicode, c.unicode);
        std::vector<qsizetype> sizes;
        for (const Text& part : parts.parts)
            sizes.push_back(part.size());
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(parts.parts.join(Text()), c.text);
        for (const Text& part : parts.parts) {
            EXPECT_FALSE(part.front().isLowSurrogate());
            EXPECT_FALSE(part.back().isHighSurrogate());
        }
    }
}

TEST(SmsParts, ConcatenationHeader) {
    const SmsParts three = SmsParts::Of(Repeat("z", 400));
    ASSERT_EQ(three.parts.size(), 3);
    EXPECT_EQ(three.Header(0xA7, 1), QStringLiteral("050003A70301"));
    EXPECT_EQ(three.Header(0xA7, 3), QStringLiteral("050003A70303"));
    EXPECT_EQ(three.Header(0x05, 2), QStringLiteral("050003050302"));
}

} // namespace
