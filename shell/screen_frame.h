#pragma once

#include "platform/ui/dialog.h"
#include "shell/resize_rule.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

// What every screen shares: the title band, the resize rules, the start through
// SHInitDialog and the ending on ok, X, Done and Cancel.
class CScreenFrame : public CDialog {
public:
    int TitleHeight() const { return m_titleHeight; }
    int ResolutionX() const { return m_dpiX; }
    int ResolutionY() const { return m_dpiY; }
    std::uint32_t Flags() const { return m_flags; }

    // The longest title the band shows.
    static constexpr int kTitleChars = 47;

protected:
    CScreenFrame(int templateId, std::uint32_t flags, bool titleBand, bool resizable,
                 ResizeRules rules);

    void FrameInitDialog() override;
    bool FrameCommand(int id, int notifyCode) override;
    void FrameSize(int type, int width, int height) override;
    void FramePaint(QPainter& painter) override;

private:
    struct Recorded {
        int controlId;
        int flags;
        QRect rect;
    };

    void PaintTitleBand(QPainter& painter);

    std::uint32_t m_flags;
    bool m_resizable;
    ResizeRules m_rules;
    int m_dpiX;
    int m_dpiY;
    int m_titleHeight;
    QSize m_recordedClient;
    std::vector<Recorded> m_recorded;
};
