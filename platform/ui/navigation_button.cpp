#include "platform/ui/navigation_button.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace {

// Room on either side of the text.
constexpr int kPadding = 6;
// What a tool button adds around its text beyond the padding.
constexpr int kFrame = 3;

} // namespace

CNavigationButton::CNavigationButton(QWidget* parent) : QToolButton(parent) {}

QSize CNavigationButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize textSize = metrics.size(Qt::TextShowMnemonic, text());
    const int width = textSize.width() + 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    return QSize(width + kFrame + 2 * kPadding, textSize.height() + kFrame);
}

QSize CNavigationButton::minimumSizeHint() const {
    return sizeHint();
}

void CNavigationButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (isDown())
        painter.fillRect(rect(), QColor(255, 255, 255, 64));
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.rect = rect().adjusted(kPadding, 0, -kPadding, 0);
    // White in every state; the press shows as the lighter band alone.
    option.palette.setColor(QPalette::ButtonText, Qt::white);
    option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    style()->drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, this);
}
