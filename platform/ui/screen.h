#pragma once

#include "platform/os/text.h"
#include "platform/ui/command_target.h"

#include <cstdint>

class CMenuBar;
class QRect;
class QWidget;

// A screen as the device window stacks it: what the navigation bar and the menu bar show
// for it, and what the device tells it.
class IScreen : public ICommandTarget {
public:
    virtual Text WindowText() const = 0;
    // Navigation bar state (SHIDIF_ flags).
    virtual std::uint32_t InitFlags() const = 0;
    virtual bool IsFullScreen() const = 0;
    virtual bool IsModal() const = 0;
    virtual QWidget* Window() const = 0;
    virtual CMenuBar* MenuBar() const = 0;
    virtual void MoveWindow(const QRect& rect) = 0;
    virtual void EndDialog(int code) = 0;
    virtual void SendSettingChange(int code) = 0;
    virtual void SendClose() = 0;
};
