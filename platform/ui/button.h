#pragma once

#include "platform/ui/control.h"

#include <QPushButton>

// A push button; a press sends its id as a command to its screen.
class CButton : public QPushButton, public CControl {
    Q_OBJECT
public:
    CButton(ICommandTarget* dialog, int id, const Text& text, QWidget* parent);

    QWidget* Widget() override { return this; }
    Text WindowText() const override { return m_text; }
    void SetWindowText(const Text& text) override;

private:
    Text m_text;
};
