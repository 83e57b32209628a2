/*
 * Passes painting, leftover keys and activation changes from Qt to the dialog. Once Detach has
 * cleared the pointer, the window only fills its background and leaves the rest to QWidget, so it
 * can outlive its dialog.
 */
#include "platform/ui/dialog_window.h"

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_constants.h"

#include <QKeyEvent>
#include <QPainter>

CDialogWindow::CDialogWindow(CDialog* dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog) {
    // This promises Qt that paintEvent covers every pixel. The fill of the whole rectangle there
    // keeps the promise; without it old pixels would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void CDialogWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (m_dialog)
        m_dialog->SendPaint(painter);
}

void CDialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!m_dialog) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A push button with the focus is the one Enter presses, as in any dialog.
        if (auto* button = dynamic_cast<CButton*>(focusWidget()); button && isAncestorOf(button))
            m_dialog->SendCommand(button->Id(), BN_CLICKED);
        else
            m_dialog->SendCommand(m_dialog->DefaultCommand());
        event->accept();
        return;
    // Escape becomes an ordinary IDCANCEL command, so the screen's own handlers see it before the
    // frame does.
    case Qt::Key_Escape:
        m_dialog->SendCommand(IDCANCEL);
        event->accept();
        return;
    default:
        // QWidget ignores keys it has no use for, which lets them travel on to a parent.
        QWidget::keyPressEvent(event);
    }
}

void CDialogWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && m_dialog)
        m_dialog->SendActivate(isActiveWindow());
    QWidget::changeEvent(event);
}
