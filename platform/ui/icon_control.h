#pragma once

#include "platform/ui/control.h"

#include <QIcon>
#include <QLabel>

// A static that shows an icon at the system's icon size.
class CIconControl : public QLabel, public CControl {
    Q_OBJECT
public:
    CIconControl(ICommandTarget* dialog, int id, const QIcon& icon, int size, QWidget* parent);

    QWidget* Widget() override { return this; }
    Text WindowText() const override { return {}; }
    void SetWindowText(const Text& /*text*/) override {}
    bool HasIcon() const { return !m_icon.isNull(); }

private:
    QIcon m_icon;
};
