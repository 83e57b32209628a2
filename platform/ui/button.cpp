#include "platform/ui/button.h"

#include "platform/ui/command_target.h"
#include "platform/ui/ui_constants.h"

CButton::CButton(ICommandTarget* dialog, int id, const Text& text, QWidget* parent)
    : QPushButton(parent), CControl(dialog, id) {
    // Enter goes to the screen's default command, never to whichever button has focus.
    setAutoDefault(false);
    SetWindowText(text);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Dialog())
            Dialog()->SendCommand(Id(), BN_CLICKED);
    });
}

void CButton::SetWindowText(const Text& text) {
    m_text = text;
    setText(text);
    setAccessibleName(Text(text).remove(QLatin1Char('&')));
}
