#include "platform/ui/static_control.h"

#include "platform/ui/resource_types.h"

namespace {

Text LineBreaks(Text text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

CStatic::CStatic(ICommandTarget* dialog, int id, std::uint32_t style, QWidget* parent)
    : QLabel(parent), CControl(dialog, id), m_noPrefix((style & SS_NOPREFIX) != 0) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

Text CStatic::PlainText() const {
    if (m_noPrefix)
        return LineBreaks(m_text);
    Text plain;
    // Each marker is skipped and the character after it copied: "&Number:" gives "Number:" and "A
    // && B" gives "A & B". An ampersand at the very end has nothing to mark and stays.
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == QLatin1Char('&') && i + 1 < m_text.size())
            ++i;
        plain.append(m_text[i]);
    }
    return LineBreaks(plain);
}

void CStatic::SetWindowText(const Text& text) {
    m_text = text;
    if (m_noPrefix) {
        setTextFormat(Qt::PlainText);
        setText(LineBreaks(text));
    } else {
        // The text becomes HTML, so each character is escaped: "&Number:" turns into
        // "<u>N</u>umber:", and a "<" in the text shows as itself.
        Text rich;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('&') && i + 1 < text.size()) {
                const QChar next = text[++i];
                rich += next == QLatin1Char('&')
                            ? QStringLiteral("&amp;")
                            : QStringLiteral("<u>%1</u>").arg(Text(next).toHtmlEscaped());
                continue;
            }
            rich += c == QLatin1Char('\n') ? QStringLiteral("<br>") : Text(c).toHtmlEscaped();
        }
        // The line feed of each "\r\n" has already become a <br>, so the carriage return can go.
        rich.remove(QLatin1Char('\r'));
        setTextFormat(Qt::RichText);
        setText(rich);
    }
    // PlainText reads m_text, so this must come after the assignment above.
    setAccessibleName(PlainText());
}
