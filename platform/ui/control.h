#pragma once

#include "platform/os/text.h"

class ICommandTarget;
class QWidget;

// What every control of a screen shares: its id, its screen, its whole text.
class CControl {
public:
    CControl(ICommandTarget* dialog, int id) : m_dialog(dialog), m_id(id) {}
    virtual ~CControl() = default;
    CControl(const CControl&) = delete;
    CControl& operator=(const CControl&) = delete;

    int Id() const { return m_id; }
    ICommandTarget* Dialog() const { return m_dialog; }
    // Once its screen has ended the control sends it nothing more.
    void Detach() { m_dialog = nullptr; }
    virtual QWidget* Widget() = 0;
    virtual Text WindowText() const = 0;
    virtual void SetWindowText(const Text& text) = 0;

private:
    ICommandTarget* m_dialog;
    int m_id;
};
