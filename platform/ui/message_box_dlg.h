#pragma once

#include "platform/ui/dialog.h"

#include <cstdint>
#include <vector>

// The on-screen message box: a modal screen with the text, an icon and its buttons.
class CMessageBoxDlg : public CDialog {
public:
    CMessageBoxDlg(const Text& text, const Text& caption, std::uint32_t flags);

    static std::vector<int> ButtonsFor(std::uint32_t flags);
    static int DefaultFor(std::uint32_t flags);
    const std::vector<int>& Buttons() const { return m_buttons; }

protected:
    bool OnInitDialog() override;
    bool OnPaint(QPainter& painter) override;
    void OnSize(int type, int width, int height) override;
    bool FrameCommand(int id, int notifyCode) override;

private:
    void LayOutBox();

    Text m_text;
    std::uint32_t m_flags;
    std::vector<int> m_buttons;
    QRect m_box;
};
