#include "platform/os/single_instance_check.h"

#include "platform/os/window_handle.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// The name is read into a buffer of 260 characters, its terminating zero included.
constexpr qsizetype kNameCapacity = 260;

} // namespace

HRESULT CheckSingleInstance(const Text& appName, const Text& commandLine, CNamedMutex& mutex,
                            const SleepFunction& sleep, Text* problem) {
    const Text name = appName.left(kNameCapacity - 1);
    if (name.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("the application has no name");
        return E_FAIL;
    }
    for (int attempt = 1; attempt <= kSingleInstanceTries; ++attempt) {
        Win32Error error = ERROR_SUCCESS;
        CNamedMutex candidate = CreateNamedMutex(name, &error, problem);
        if (!candidate.IsValid())
            return error == ERROR_INVALID_HANDLE ? E_INVALIDARG : E_FAIL;
        if (error != ERROR_ALREADY_EXISTS) {
            mutex = std::move(candidate);
            return S_OK;
        }
        candidate.Close();

        const CWindowHandle window = FindTopLevelWindow(name);
        if (!window.IsValid()) {
            if (sleep)
                sleep(kSingleInstanceWaitMs);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(kSingleInstanceWaitMs));
            continue;
        }
        if (!commandLine.isEmpty())
            SendCopyData(window, CopyData{0, CopyDataFromText(commandLine)}, nullptr);
        if (BringWindowToForeground(window))
            return SINGLE_INSTANCE_HANDED_OVER;
        // A refused switch is tried again at once.
    }
    // Every try found another holder: go on as if this were the first instance.
    return S_OK;
}
