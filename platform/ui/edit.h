#pragma once

#include "platform/ui/control.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QInputMethodEvent;
class QLineEdit;
class QPlainTextEdit;

// An edit control: single or multi-line, read-only, limited in UTF-16 units. The limit holds
// for every way text gets in: typing, pasting, dropping, input methods, accessibility and
// SetWindowText; what does not fit is cut, never half a character. A multi-line text keeps
// its line breaks as CR LF, two units each. Without want-return, Enter is left to the
// screen (its default command).
class CEdit : public QWidget, public CControl {
    Q_OBJECT
public:
    CEdit(ICommandTarget* dialog, int id, std::uint32_t style, QWidget* parent);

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

    // Room left for text pasted or typed into it, in UTF-16 units: up to the limit, or up
    // to the length of a longer text the program put in.
    int Room() const;
    // The event itself when its commit fits, else a copy in `cut` with the commit cut.
    QInputMethodEvent* WithinLimit(QInputMethodEvent* event,
                                   std::optional<QInputMethodEvent>* cut) const;
    // The input method's text under way, which the input shows but does not hold yet.
    void NoteComposition(const Text& preedit) { m_composing = preedit; }
    // Takes a composition under way into the text, as far as the limit lets it, so that
    // what is read next is what the field shows; the input method starts afresh.
    void CommitComposition();

private:
    Text ShownText() const;
    void OnInputChanged();
    void NotifyChange();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    int m_limit = 30000;
    bool m_wantReturn = false;
    // The text as it stood after the last change, limit applied.
    Text m_accepted;
    bool m_holding = false;
    Text m_composing;
};
