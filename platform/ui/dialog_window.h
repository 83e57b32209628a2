#pragma once

#include <QWidget>

class CDialog;

// The window of a screen: paints through its screen and turns the keys no control took
// into the screen's commands.
class CDialogWindow : public QWidget {
    Q_OBJECT
public:
    CDialogWindow(CDialog* dialog, QWidget* parent);
    CDialog* Dialog() const { return m_dialog; }
    void Detach() { m_dialog = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CDialog* m_dialog;
};
