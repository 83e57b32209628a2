#pragma once

#include "platform/ui/ui_constants.h"
#include "shell/screen_frame.h"

// The plain modal screen: title band, Done button, no resize rules.
class CStdDialogImpl : public CScreenFrame {
protected:
    explicit CStdDialogImpl(int templateId)
        : CScreenFrame(templateId, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN,
                       true, false, {}) {}
};
