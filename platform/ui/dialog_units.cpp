/*
 * Measures a font to get the base units, then scales template coordinates by a quarter of the base
 * width across and an eighth of the base height down.
 */
#include "platform/ui/dialog_units.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace {

// Rounds to nearest, halves away from zero: 3 * 6 / 4 gives (18 + 2) / 4 = 5, and -3 gives -5. The
// product is 64-bit so that it cannot overflow before the division.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font, QPaintDevice* device) {
    const QFontMetrics metrics(font, device);
    // The average width of the 52 Latin letters, rounded, as the system computes it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // A total width of 390 gives 390 / 26 = 15, then (15 + 1) / 2 = 8. The minimum of 1 keeps a
    // font without usable metrics from collapsing every control to nothing.
    m_baseX = qMax(1, (letters / 26 + 1) / 2);
    m_baseY = qMax(1, metrics.height());
}

QRect CDialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return QRect(MulDiv(x, m_baseX, 4), MulDiv(y, m_baseY, 8), MulDiv(cx, m_baseX, 4),
                 MulDiv(cy, m_baseY, 8));
}

QFont CDialogUnits::DialogFont(const Text& faceName, int pointSize) {
    QFont font = QGuiApplication::font();
    if (faceName.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) != 0)
        font.setFamily(faceName);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}
