#include "shell/application.h"

#include "platform/os/app_folder.h"
#include "platform/os/app_folder_migration.h"
#include "platform/os/error_output.h"
#include "platform/os/named_mutex.h"
#include "platform/os/single_instance_check.h"
#include "platform/os/termination_signal.h"
#include "platform/os/window_handle.h"
#include "platform/ui/app_module.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/resource_module.h"
#include "resources/ids.h"
#include "shell/after_first_paint.h"
#include "shell/command_line.h"
#include "shell/velotext_dialog.h"

namespace {

// The record files of the stores, which older installs kept beside the executable.
const QStringList kRecordFiles = {QStringLiteral("Drafts"), QStringLiteral("Groups"),
                                  QStringLiteral("Members")};

// Work put off until the home screen is painted waits no longer than this after it is shown.
constexpr int kLatestAfterShownMs = 1000;

// Without a window of its own this instance could not be found by a second start, and two
// would run. Another instance's window that answers already (one that went on when the tries
// ran out, or one whose lock this start got) is handed over to as a second start would.
int EndWithoutInstanceWindow(const CVelotextDialog& home, const Text& commandLine) {
    if (home.InstanceWindowError() == ERROR_ALREADY_EXISTS) {
        const CWindowHandle window = FindTopLevelWindow(home.WindowText());
        if (window.IsValid() && !commandLine.isEmpty())
            SendCopyData(window, CopyData{0, CopyDataFromText(commandLine)}, nullptr);
        if (window.IsValid() && BringWindowToForeground(window))
            return SINGLE_INSTANCE_HANDED_OVER;
        WriteErrorLine(home.InstanceWindowProblem() +
                       QStringLiteral(", and it does not come to the front"));
        return E_FAIL;
    }
    WriteErrorLine(home.InstanceWindowProblem());
    return E_FAIL;
}

} // namespace

int RunHomeScreen(const Text& commandLine, const std::function<void()>& beforeShown,
                  const std::function<void()>& afterFirstPaint) {
    CMessageLoop loop;
    CAppModule::AddMessageLoop(&loop);
    int result = 0;
    {
        // A system close reaches the home screen like closing the device window; one that
        // comes during start-up is heard once the loop runs.
        CTerminationSignal termination([] { CDeviceWindow::Instance().CloseFromOutside(); });
        CVelotextDialog home;
        if (home.Create(nullptr)) {
            if (home.InstanceWindowError() == ERROR_SUCCESS) {
                if (beforeShown)
                    beforeShown();
                const CAfterFirstPaint later(home.Window(), afterFirstPaint, kLatestAfterShownMs);
                home.ShowWindow();
                HandleCommandLine(commandLine);
                result = loop.Run();
            } else {
                home.DestroyWindow();
                result = EndWithoutInstanceWindow(home, commandLine);
            }
            CAppModule::RemoveMessageLoop();
        }
    }
    CAppModule::Term();
    return result;
}

HRESULT RunApplication(const Text& commandLine, const std::function<void()>& afterFirstPaint) {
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
    CAppModule::Init();
    // A second start meanwhile finds this instance's window and waits for its answer; were
    // the files moved before the window exists, a long move would let it start as well.
    return RunHomeScreen(
        commandLine,
        [] {
            for (const Text& line : MoveFilesBesideExecutable(kRecordFiles))
                WriteErrorLine(line);
        },
        afterFirstPaint);
}
