#pragma once

#include "platform/ui/ui_constants.h"
#include "shell/screen_frame.h"

#include <utility>

// The modal screen with resize rules and a Done button.
class CStdDialogResizeImpl : public CScreenFrame {
protected:
    CStdDialogResizeImpl(int templateId, ResizeRules rules)
        : CScreenFrame(templateId, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN,
                       true, true, std::move(rules)) {}
};
