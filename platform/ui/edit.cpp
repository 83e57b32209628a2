#include "platform/ui/edit.h"

#include "platform/ui/dialog.h"
#include "platform/ui/resource_types.h"
#include "platform/ui/ui_constants.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <limits>

namespace {

Text FromStored(const Text& text) {
    Text shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

Text ToStored(const Text& shown) {
    Text text = shown;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

// Line breaks count as CR LF.
int StoredLength(const Text& shown) {
    return static_cast<int>(shown.size() + shown.count('\n'));
}

Text CutToRoom(const Text& shown, int room) {
    Text cut;
    int used = 0;
    for (QChar c : shown) {
        const int units = c == QLatin1Char('\n') ? 2 : 1;
        if (used + units > room)
            break;
        cut.append(c);
        used += units;
    }
    // Never leave half of a surrogate pair behind.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

// Typed text is a key press whose text is a character, a surrogate pair included.
bool IsTyping(const QKeyEvent* event) {
    const Text typed = event->text();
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
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText())
            m_owner->ReplaceSel(source->text());
    }
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText();
    }

private:
    CEdit* m_owner;
};

// The single-line input: typing, pasting and dropping go through the limit, which never
// cuts a character in two.
class CLimitedLineEdit : public QLineEdit {
public:
    CLimitedLineEdit(CEdit* owner, QWidget* parent) : QLineEdit(parent), m_owner(owner) {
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
                disconnect(action, nullptr, this, nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { m_owner->ReplaceSel(QApplication::clipboard()->text()); });
            }
        }
        menu->exec(event->globalPos());
        delete menu;
    }
    void dropEvent(QDropEvent* event) override {
        if (event->mimeData() && event->mimeData()->hasText() && !isReadOnly())
            m_owner->ReplaceSel(event->mimeData()->text());
        event->acceptProposedAction();
    }

private:
    CEdit* m_owner;
};

} // namespace

CEdit::CEdit(CDialog* dialog, int id, std::uint32_t style, QWidget* parent)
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
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { NotifyChange(); });
        input = m_multi;
    } else {
        m_line = new CLimitedLineEdit(this, this);
        m_line->setReadOnly((style & ES_READONLY) != 0);
        m_line->setFrame((style & WS_BORDER) != 0);
        connect(m_line, &QLineEdit::textChanged, this, [this] { NotifyChange(); });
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
    return m_multi ? ToStored(m_multi->toPlainText()) : m_line->text();
}

void CEdit::SetWindowText(const Text& text) {
    // Setting the text is not typing: the limit does not apply.
    if (m_multi) {
        m_multi->setPlainText(FromStored(text));
    } else {
        m_line->setText(text);
    }
}

void CEdit::SetLimitText(int units) {
    m_limit = units <= 0 ? 0x7FFFFFFE : units;
}

int CEdit::GetWindowTextLength() const {
    return m_multi ? StoredLength(m_multi->toPlainText()) : static_cast<int>(m_line->text().size());
}

bool CEdit::IsReadOnly() const {
    return m_multi ? m_multi->isReadOnly() : m_line->isReadOnly();
}

int CEdit::Room() const {
    if (m_multi) {
        const Text selected = m_multi->textCursor().selectedText();
        return m_limit - GetWindowTextLength() + StoredLength(FromStored(ToStored(selected)));
    }
    return m_limit - static_cast<int>(m_line->text().size()) +
           static_cast<int>(m_line->selectedText().size());
}

void CEdit::ReplaceSel(const Text& text) {
    if (IsReadOnly())
        return;
    const Text cut = CutToRoom(FromStored(text), qMax(0, Room()));
    if (cut.isEmpty() && !text.isEmpty())
        return;
    if (m_multi)
        m_multi->insertPlainText(cut);
    else
        m_line->insert(cut);
}

void CEdit::NotifyChange() {
    if (Dialog())
        Dialog()->SendCommand(Id(), EN_CHANGE);
}
