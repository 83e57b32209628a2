#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <functional>

// The program from start to end: the single-instance check, the home screen and its
// message loop. The exit code: 1 after Exit or a hand-over, 2 after X or a system close,
// 0 when the home screen cannot be created, E_INVALIDARG or E_FAIL from the check.
// `afterFirstPaint` runs once the home screen has first been painted (see RunHomeScreen).
HRESULT RunApplication(const Text& commandLine, const std::function<void()>& afterFirstPaint = {});

// Shows the home screen and runs the loop until it closes; its quit code. `beforeShown` runs
// once the home window answers a second start and before it shows; `afterFirstPaint` once
// the home screen has been painted for the first time (at the latest a second after it was
// shown), for what the first picture does not need.
int RunHomeScreen(const Text& commandLine, const std::function<void()>& beforeShown = {},
                  const std::function<void()>& afterFirstPaint = {});
