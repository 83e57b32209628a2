#include "platform/ui/edit.h"

#include "platform/ui/command_target.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/resource_types.h"
#include "platform/ui/ui_constants.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Only the pair is converted; a carriage return on its own stays in the text.
Text FromStored(const Text& text) {
    Text shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

// Selected text from a QTextCursor separates paragraphs with U+2029, so that becomes '\n' before
// the breaks are widened. The input must not hold "\r\n" already, or it would come out as
// "\r\r\n".
Text ToStored(const Text& shown) {
    Text text = shown;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

// The document's text with its breaks as '\n'. toPlainText() would also turn no-break
// spaces into spaces, which the field shows as they are.
Text PlainText(const QPlainTextEdit* input) {
    // Breaks are replaced one for one, so an index into the result is also a position in the
    // document. WithinLimit and OnInputChanged rely on that.
    Text text = input->document()->toRawText();
    for (QChar& ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator || unit == 0xFDD0 ||
            unit == 0xFDD1)
            ch = QLatin1Char('\n');
    }
    return text;
}

// Typed text is a key press whose text is a character, a surrogate pair included.
bool IsTyping(const QKeyEvent* event) {
    const Text typed = event->text();
    // Backspace, Escape and the like may carry text too, but control characters are not printable,
    // so these keys stay with the Qt widget. Control combinations are left out to keep shortcuts
    // working.
    return !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0).isSurrogate()) &&
           !(event->modifiers() & Qt::ControlModifier);
}

// The multi-line input: limit and want-return applied to typing and pasting.
class CLimitedTextEdit : public QPlainTextEdit {
public:
    CLimitedTextEdit(CEdit* owner, QWidget* parent) : QPlainTextEdit(parent), m_owner(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter) {
            // An ignored Enter goes up through the parent widgets, and the dialog window turns it
            // into a button press or the default command.
            if (!m_owner->WantsReturn() || isReadOnly()) {
                event->ignore();
                return;
            }
            m_owner->ReplaceSel(QStringLiteral("\n"));
            event->accept();
            return;
        }
        if (IsTyping(event)) {
            if (isReadOnly())
                return;
            m_owner->ReplaceSel(event->text());
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    // Qt brings both pasted and dropped content here, so this one override puts the two under the
    // limit. Only plain text is taken; formatting is dropped.
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText())
            m_owner->ReplaceSel(source->text());
    }
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText();
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        m_owner->NoteComposition(event->preeditString());
        // WithinLimit may return a pointer into this object, so it has to live until the base
        // class has handled the event.
        std::optional<QInputMethodEvent> cut;
        QPlainTextEdit::inputMethodEvent(m_owner->WithinLimit(event, &cut));
    }

private:
    CEdit* m_owner;
};

// The single-line input: typing, pasting and dropping go through the limit, which never
// cuts a character in two.
class CLimitedLineEdit : public QLineEdit {
public:
    CLimitedLineEdit(CEdit* owner, QWidget* parent) : QLineEdit(parent), m_owner(owner) {
        // Lifts QLineEdit's own limit, 32767 by default, so that only the owner's limit cuts text.
        setMaxLength(std::numeric_limits<int>::max());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            m_owner->ReplaceSel(QApplication::clipboard()->text());
            event->accept();
            return;
        }
        if (IsTyping(event) && !isReadOnly()) {
            m_owner->ReplaceSel(event->text());
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste")) {
                // The standard action calls QLineEdit's own paste, which would bypass ReplaceSel.
                // Only its links to this widget are replaced, so the menu keeps its look and its
                // enabled state.
                disconnect(action, nullptr, this, nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { m_owner->ReplaceSel(QApplication::clipboard()->text()); });
            }
        }
        // exec returns once the menu is closed, and the menu belongs to this method, so it can be
        // deleted right after.
        menu->exec(event->globalPos());
        delete menu;
    }
    void dropEvent(QDropEvent* event) override {
        if (event->mimeData() && event->mimeData()->hasText() && !isReadOnly())
            m_owner->ReplaceSel(event->mimeData()->text());
        event->acceptProposedAction();
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        m_owner->NoteComposition(event->preeditString());
        std::optional<QInputMethodEvent> cut;
        QLineEdit::inputMethodEvent(m_owner->WithinLimit(event, &cut));
    }

private:
    CEdit* m_owner;
};

} // namespace

CEdit::CEdit(ICommandTarget* dialog, int id, std::uint32_t style, QWidget* parent)
    : QWidget(parent), CControl(dialog, id), m_wantReturn((style & ES_WANTRETURN) != 0) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* input = nullptr;
    if (style & ES_MULTILINE) {
        m_multi = new CLimitedTextEdit(this, this);
        m_multi->setTabChangesFocus(true);
        m_multi->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_multi->setReadOnly((style & ES_READONLY) != 0);
        m_multi->setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { OnInputChanged(); });
        input = m_multi;
    } else {
        m_line = new CLimitedLineEdit(this, this);
        m_line->setReadOnly((style & ES_READONLY) != 0);
        m_line->setFrame((style & WS_BORDER) != 0);
        connect(m_line, &QLineEdit::textChanged, this, [this] { OnInputChanged(); });
        input = m_line;
    }
    layout->addWidget(input);
    setFocusProxy(input);
    setFocusPolicy(Qt::StrongFocus);
}

QWidget* CEdit::Input() const {
    return m_multi ? static_cast<QWidget*>(m_multi) : static_cast<QWidget*>(m_line);
}

Text CEdit::WindowText() const {
    return m_multi ? ToStored(PlainText(m_multi)) : m_line->text();
}

// The text as the input holds it, with one unit for each break. Positions and lengths are worked
// out on this form, not on WindowText, whose breaks take two.
Text CEdit::ShownText() const {
    return m_multi ? PlainText(m_multi) : m_line->text();
}

void CEdit::SetWindowText(const Text& text) {
    // The program's own text is shown whole, as a damaged record may hold more than the
    // limit; from then on nothing makes it longer.
    m_holding = true;
    // The new text replaces everything, so a later CommitComposition must not add an old
    // composition to it.
    m_composing.clear();
    if (m_multi)
        m_multi->setPlainText(FromStored(text));
    else
        m_line->setText(text);
    m_holding = false;
    const Text shown = ShownText();
    // Multi-line input reports each call, even with the same text; single-line input reports only
    // a real change.
    const bool changed = m_multi || shown != m_accepted;
    m_accepted = shown;
    if (changed)
        NotifyChange();
}

// Zero or a negative value selects 0x7FFFFFFE. Text already in the field is not cut here, even
// when it is longer than the new limit.
void CEdit::SetLimitText(int units) {
    m_limit = units <= 0 ? 0x7FFFFFFE : units;
}

int CEdit::GetWindowTextLength() const {
    return LimitedLength(ShownText(), IsMultiLine());
}

bool CEdit::IsReadOnly() const {
    return m_multi ? m_multi->isReadOnly() : m_line->isReadOnly();
}

// How much may replace the selection. With limit 10, length 8 and 3 selected it is 10 - 8 + 3 = 5.
// If the text is already 12 long, its own length serves as the limit and 12 - 12 + 3 = 3 remain,
// so an overlong text can be edited but not lengthened.
int CEdit::Room() const {
    // The round trip turns the U+2029 breaks of the selection into '\n', the form ShownText is
    // measured in.
    const Text selected = m_multi ? FromStored(ToStored(m_multi->textCursor().selectedText()))
                                  : m_line->selectedText();
    const int length = GetWindowTextLength();
    return std::max(m_limit, length) - length + LimitedLength(selected, IsMultiLine());
}

void CEdit::ReplaceSel(const Text& text) {
    if (IsReadOnly())
        return;
    const Text cut = CutToRoom(FromStored(text), qMax(0, Room()), IsMultiLine());
    // When nothing of the text fits, the selection is kept rather than deleted for no gain. An
    // empty text passes, and so deletes the selection.
    if (cut.isEmpty() && !text.isEmpty())
        return;
    if (m_multi)
        m_multi->insertPlainText(cut);
    else
        m_line->insert(cut);
}

// Returns the event itself when its commit fits. Otherwise it builds a shortened copy in cut and
// returns a pointer to that, valid as long as the caller keeps cut.
QInputMethodEvent* CEdit::WithinLimit(QInputMethodEvent* event,
                                      std::optional<QInputMethodEvent>* cut) const {
    const Text commit = event->commitString();
    if (commit.isEmpty())
        return event;
    // The commit replaces the selection, and then the span it names around the caret.
    const Text shown = ShownText();
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0;
    if (m_multi) {
        const QTextCursor caret = m_multi->textCursor();
        selectionStart = caret.selectionStart();
        selectionEnd = caret.selectionEnd();
    } else if (m_line->hasSelectedText()) {
        selectionStart = m_line->selectionStart();
        selectionEnd = m_line->selectionEnd();
    } else {
        selectionStart = selectionEnd = m_line->cursorPosition();
    }
    const Text rest = shown.left(selectionStart) + shown.mid(selectionEnd);
    // The replacement start counts from the caret. With "abcdef", the caret at 4, start -2 and
    // length 2, the span is 2 to 4, "cd". If each letter counts one and the limit is 6, the room
    // is 6 - 6 + 2 = 2. Clamping keeps a span that reaches outside the text within it.
    const qsizetype from =
        std::clamp<qsizetype>(selectionStart + event->replacementStart(), 0, rest.size());
    const qsizetype to =
        std::clamp<qsizetype>(from + event->replacementLength(), from, rest.size());
    const bool multiLine = IsMultiLine();
    const int had = LimitedLength(shown, multiLine);
    const int room = std::max(m_limit, had) - LimitedLength(rest, multiLine) +
                     LimitedLength(rest.mid(from, to - from), multiLine);
    const Text kept = CutToRoom(commit, room, multiLine);
    if (kept.size() == commit.size())
        return event;
    // Only the commit string is shortened; the composition still in progress, its attributes and
    // the replaced span carry over.
    cut->emplace(event->preeditString(), event->attributes());
    (*cut)->setCommitString(kept, event->replacementStart(), event->replacementLength());
    return &**cut;
}

void CEdit::CommitComposition() {
    if (m_composing.isEmpty() || IsReadOnly())
        return;
    // The input method commits its text where it can; what it leaves is taken here.
    if (Input()->hasFocus())
        QGuiApplication::inputMethod()->commit();
    // The commit above may have delivered the text already; sending it again would enter it twice.
    if (m_composing.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(m_composing);
    // Sent as an ordinary input method event, the text passes through the input's own handler and
    // so through the limit. The reset afterwards makes the input method drop the composition that
    // is now in the field.
    QCoreApplication::sendEvent(Input(), &commit);
    m_composing.clear();
    QGuiApplication::inputMethod()->reset();
}

// Runs on each textChanged signal. The edits made below raise that signal again, and m_holding
// stops them from coming back in here.
void CEdit::OnInputChanged() {
    if (m_holding)
        return;
    // Every way text gets in ends here, those no handler above knows of included
    // (accessibility, undo, the widget's own editing): what goes beyond the limit is cut.
    const CEditOverflow overflow = FindOverflow(m_accepted, ShownText(), m_limit, IsMultiLine());
    if (!overflow.IsEmpty()) {
        m_holding = true;
        if (m_multi) {
            // Removes the excess where it was entered, not at the end of the text: an overflow
            // from 2 to 5 in "abXYZcd" leaves "abcd" with the caret at 2. The single-line branch
            // does the same by rebuilding the text.
            QTextCursor excess(m_multi->document());
            excess.setPosition(static_cast<int>(overflow.from));
            excess.setPosition(static_cast<int>(overflow.to), QTextCursor::KeepAnchor);
            excess.removeSelectedText();
            QTextCursor caret = m_multi->textCursor();
            caret.setPosition(static_cast<int>(overflow.from));
            m_multi->setTextCursor(caret);
        } else {
            const Text shown = m_line->text();
            m_line->setText(shown.left(overflow.from) + shown.mid(overflow.to));
            m_line->setCursorPosition(static_cast<int>(overflow.from));
        }
        m_holding = false;
    }
    // Taken after the cut, so the next comparison starts from text that was let through, and the
    // screen gets a single EN_CHANGE for the change and its cut together.
    m_accepted = ShownText();
    NotifyChange();
}

void CEdit::NotifyChange() {
    if (Dialog())
        Dialog()->SendCommand(Id(), EN_CHANGE);
}
