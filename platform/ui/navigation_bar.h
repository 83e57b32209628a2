#pragma once

#include "platform/os/text.h"

#include <QWidget>

class QLabel;
class QToolButton;

// The bar across the top of the device: the active screen's title and its ok or X button.
class CNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit CNavigationBar(QWidget* parent);

    void SetTitle(const Text& title);
    Text Title() const;
    // 1 shows ok (command 1), 2 shows X (command 2), 0 shows neither.
    void SetButton(int command);
    int ButtonCommand() const { return m_command; }
    QToolButton* Button() const { return m_button; }

signals:
    void CommandPressed(int command);

private:
    QLabel* m_title;
    QToolButton* m_button;
    int m_command = 0;
};
