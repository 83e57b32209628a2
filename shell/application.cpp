#include "shell/application.h"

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
            home.ShowWindow();
            result = loop.Run();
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
    const HRESULT check = CheckSingleInstance(appName, commandLine, instanceMutex);
    if (FAILED(check) || check == SINGLE_INSTANCE_HANDED_OVER)
        return check;
    CAppModule::Init();
    return RunHomeScreen(commandLine);
}
