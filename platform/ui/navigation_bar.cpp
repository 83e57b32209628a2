#include "platform/ui/navigation_bar.h"

#include "platform/ui/navigation_button.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

CNavigationBar::CNavigationBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x10, 0x3a, 0x6b));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    setPalette(p);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 2, 0);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_button = new CNavigationButton(this);
    m_button->setFont(bold);
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_command != 0)
            emit CommandPressed(m_command);
    });
    SetButton(0);
}

void CNavigationBar::SetTitle(const Text& title) {
    m_title->setText(title);
    setAccessibleName(title);
}

Text CNavigationBar::Title() const {
    return m_title->text();
}

void CNavigationBar::SetButton(int command) {
    m_command = command;
    m_button->setVisible(command == 1 || command == 2);
    m_button->setText(command == 1 ? QStringLiteral("ok") : QStringLiteral("X"));
    m_button->setAccessibleName(command == 1
                                    ? QCoreApplication::translate("NavigationBar", "OK")
                                    : QCoreApplication::translate("NavigationBar", "Cancel"));
}
