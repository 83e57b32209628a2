#pragma once

#include "platform/ui/control.h"

#include <QWidget>

#include <cstdint>

class QLineEdit;
class QPlainTextEdit;

// An edit control: single or multi-line, read-only, limited in UTF-16 units for typing
// and pasting. A multi-line text keeps its line breaks as CR LF, two units each. Without
// want-return, Enter is left to the screen (its default command).
class CEdit : public QWidget, public CControl {
    Q_OBJECT
public:
    CEdit(CDialog* dialog, int id, std::uint32_t style, QWidget* parent);

    QWidget* Widget() override { return this; }
    Text WindowText() const override;
    void SetWindowText(const Text& text) override;

    void SetLimitText(int units);
    int LimitText() const { return m_limit; }
    int GetWindowTextLength() const;
    bool IsMultiLine() const { return m_multi != nullptr; }
    bool IsReadOnly() const;
    bool WantsReturn() const { return m_wantReturn; }
    // Inserts at the caret as typing or pasting would, cut to the limit.
    void ReplaceSel(const Text& text);
    QWidget* Input() const;

    // Room left for text pasted or typed into it, in UTF-16 units.
    int Room() const;

private:
    void NotifyChange();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    int m_limit = 30000;
    bool m_wantReturn = false;
};
