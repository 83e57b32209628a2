#include "shell/application.h"

#include "platform/os/app_folder.h"
#include "platform/os/app_folder_migration.h"
#include "platform/os/error_output.h"
#include "platform/os/named_mutex.h"
#include "platform/os/single_instance_check.h"
#include "platform/os/termination_signal.h"
#include "platform/ui/app_module.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/resource_module.h"
#include "resources/ids.h"
#include "shell/velotext_dialog.h"

namespace {

// The record files of the stores, which older installs kept beside the executable.
const QStringList kRecordFiles = {QStringLiteral("Drafts"), QStringLiteral("Groups"),
                                  QStringLiteral("Members")};

// A home window that a second start could not find would let two instances run; only
// another instance's window already answering lets this one go on (the tries ran out).
bool InstanceWindowUsable(const CVelotextDialog& home) {
    if (home.InstanceWindowError() == ERROR_SUCCESS)
        return true;
    WriteErrorLine(home.InstanceWindowProblem());
    return home.InstanceWindowError() == ERROR_ALREADY_EXISTS;
}

} // namespace

int RunHomeScreen(const Text& /*commandLine*/) {
    CMessageLoop loop;
    CAppModule::AddMessageLoop(&loop);
    int result = 0;
    {
        // A system close reaches the home screen like closing the device window; one that
        // comes during start-up is heard once the loop runs.
        CTerminationSignal termination([] { CDeviceWindow::Instance().CloseFromOutside(); });
        CVelotextDialog home;
        if (home.Create(nullptr)) {
            if (InstanceWindowUsable(home)) {
                home.ShowWindow();
                result = loop.Run();
            } else {
                home.DestroyWindow();
                result = E_FAIL;
            }
            CAppModule::RemoveMessageLoop();
        }
    }
    CAppModule::Term();
    return result;
}

HRESULT RunApplication(const Text& commandLine) {
    const IResourceModule* resources = CDialog::ResourceModule();
    const Text appName = resources ? resources->String(IDS_APP_NAME) : Text();
    // Held for the whole life of the process; its end releases it.
    static CNamedMutex instanceMutex;
    Text problem;
    const HRESULT check = CheckSingleInstance(appName, commandLine, instanceMutex, {}, &problem);
    if (FAILED(check))
        WriteErrorLine(problem);
    if (FAILED(check) || check == SINGLE_INSTANCE_HANDED_OVER)
        return check;
    // Drafts and groups written where they cannot be kept would be lost without a word.
    if (PrepareApplicationFolder(&problem) != ERROR_SUCCESS) {
        WriteErrorLine(problem);
        return E_FAIL;
    }
    for (const Text& line : MoveFilesBesideExecutable(kRecordFiles))
        WriteErrorLine(line);
    CAppModule::Init();
    return RunHomeScreen(commandLine);
}
