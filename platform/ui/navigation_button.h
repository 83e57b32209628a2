#pragma once

#include <QToolButton>

// The navigation bar's ok or X: white text, flat on the bar, only a press shows. Drawn by
// itself rather than through a style sheet, whose style would be set up for this one button
// before the home screen's first paint.
class CNavigationButton : public QToolButton {
    Q_OBJECT
public:
    explicit CNavigationButton(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
