#pragma once

#include "shell/std_dialog_impl.h"

// The application's icon, name and maker's notice; Done returns.
class CAboutDlg : public CStdDialogImpl {
public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
    bool OnSettingChange(int code) override;
};
