#include "shell/sorted_name_rows.h"

#include "platform/ui/list_view.h"

#include <QChar>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Pieces whose case folding is more than ASCII's: characters that fold to ASCII, to another
// block or not at all, code points beyond the BMP, lone surrogates, NUL and the last unit.
std::vector<QString> Pieces() {
    std::vector<QString> pieces = {
        QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("s"),
        QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("i"),
        QStringLiteral("I"), QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("~"),
        QStringLiteral("ß"), QStringLiteral("ẞ"), QStringLiteral("ſ"), QStringLiteral("K"),
        QStringLiteral("İ"), QStringLiteral("ı"), QStringLiteral("é"), QStringLiteral("É"),
        QStringLiteral("Σ"), QStringLiteral("σ"), QStringLiteral("ς"), QStringLiteral("µ"),
        QStringLiteral("μ"), QStringLiteral("Ω"), QStringLiteral("ω"), QStringLiteral("ǅ"),
        QStringLiteral("ǆ"), QStringLiteral("ﬀ"), QStringLiteral("Ж"), QStringLiteral("ж"),
        QStringLiteral("𐐀"), QStringLiteral("𐐨"), QStringLiteral("😀"),
    };
    for (const char16_t unit : {u'\0', u'\xD801', u'\xDC00', u'\xE000', u'\xFFFF'})
        pieces.push_back(QString(QChar(unit)));
    return pieces;
}

std::vector<CSortedNameRows::Row> NamedRows(const std::vector<QString>& names) {
    std::vector<CSortedNameRows::Row> rows;
    for (std::size_t i = 0; i < names.size(); ++i)
        rows.push_back({static_cast<std::int32_t>(i), names[i], QString()});
    return rows;
}

// The ids in the order a stable sort by CompareRowTexts leaves them.
std::vector<std::int32_t> ExpectedOrder(const std::vector<QString>& names) {
    std::vector<std::int32_t> ids(names.size());
    std::iota(ids.begin(), ids.end(), 0);
    std::stable_sort(ids.begin(), ids.end(), [&](std::int32_t a, std::int32_t b) {
        return CompareRowTexts(names[static_cast<std::size_t>(a)],
                               names[static_cast<std::size_t>(b)]) < 0;
    });
    return ids;
}

std::vector<std::int32_t> Ids(const CSortedNameRows& rows) {
    std::vector<std::int32_t> ids;
    for (int row = 0; row < rows.Count(); ++row)
        ids.push_back(rows.Id(row));
    return ids;
}

TEST(SortedNameRowsTest, AssignOrdersAsCompareRowTextsAndKeepsEqualNamesInTheirOrder) {
    const std::vector<QString> pieces = Pieces();
    std::vector<QString> names = {QString(),
                                  QStringLiteral(""),
                                  QStringLiteral("anna"),
                                  QStringLiteral("Anna"),
                                  QStringLiteral("ANNA"),
                                  QStringLiteral("anna")};
    for (const QString& a : pieces)
        for (const QString& b : pieces)
            names.push_back(a + b);
    // Longer names of the same pieces: shared beginnings longer than a quick look at them.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 14);
    for (int n = 0; n < 3000; ++n) {
        QString name = QStringLiteral("Anna Andersson ");
        for (int k = length(random); k > 0; --k)
            name += pieces[pick(random)];
        names.push_back(name);
    }
    std::shuffle(names.begin(), names.end(), random);

    CSortedNameRows rows;
    const int last = rows.Assign(NamedRows(names));
    ASSERT_EQ(Ids(rows), ExpectedOrder(names));
    EXPECT_EQ(rows.Id(last), static_cast<std::int32_t>(names.size() - 1));
    for (int row = 0; row < rows.Count(); ++row)
        ASSERT_EQ(rows.RowText(row, 0), names[static_cast<std::size_t>(rows.Id(row))]);

    // A row added later goes where the same sort would have put it.
    names.push_back(QStringLiteral("anna"));
    const int at = rows.Insert(static_cast<std::int32_t>(names.size() - 1), names.back());
    EXPECT_EQ(Ids(rows), ExpectedOrder(names));
    EXPECT_EQ(rows.Id(at), static_cast<std::int32_t>(names.size() - 1));
}

} // namespace
