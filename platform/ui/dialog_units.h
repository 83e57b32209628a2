#pragma once

#include "platform/os/text.h"

#include <QFont>
#include <QRect>

class QPaintDevice;

// Converts dialog units to pixels from the base units of a dialog's font.
class CDialogUnits {
public:
    CDialogUnits(const QFont& font, QPaintDevice* device);
    QRect ToPixels(int x, int y, int cx, int cy) const;
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    // The font a template's face name and point size stand for on this system.
    static QFont DialogFont(const Text& faceName, int pointSize);

private:
    int m_baseX;
    int m_baseY;
};
