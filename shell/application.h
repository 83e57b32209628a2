#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <functional>

// The program from start to end: the single-instance check, the home screen and its
// message loop. The exit code: 1 after Exit or a hand-over, 2 after X or a system close,
// 0 when the home screen cannot be created, E_INVALIDARG or E_FAIL from the check.
HRESULT RunApplication(const Text& commandLine);

// Shows the home screen and runs the loop until it closes; its quit code. `beforeShown` runs
// once the home window answers a second start and before it shows.
int RunHomeScreen(const Text& commandLine, const std::function<void()>& beforeShown = {});
