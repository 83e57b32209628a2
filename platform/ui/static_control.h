#pragma once

#include "platform/ui/control.h"

#include <QLabel>

#include <cstdint>

// A static text. Unless it is marked no-prefix, "&" marks the mnemonic that follows it
// and "&&" shows one ampersand.
class CStatic : public QLabel, public CControl {
    Q_OBJECT
public:
    CStatic(ICommandTarget* dialog, int id, std::uint32_t style, QWidget* parent);

    QWidget* Widget() override { return this; }
    Text WindowText() const override { return m_text; }
    void SetWindowText(const Text& text) override;
    // The text as a reader hears it: without mnemonic markers.
    Text PlainText() const;

private:
    Text m_text;
    bool m_noPrefix;
};
