#pragma once

#include "platform/ui/ui_constants.h"
#include "shell/screen_frame.h"

#include <utility>

// The modal screen with resize rules and a Cancel (X) button.
class CStdDialogResizeImplCancel : public CScreenFrame {
protected:
    CStdDialogResizeImplCancel(int templateId, ResizeRules rules)
        : CScreenFrame(templateId, SHIDIF_CANCELBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN,
                       true, true, std::move(rules)) {}
};
