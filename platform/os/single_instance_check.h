#pragma once

#include "platform/os/errors.h"
#include "platform/os/named_mutex.h"
#include "platform/os/text.h"

#include <functional>

// Result of CheckSingleInstance when the start was handed over to a running instance.
inline constexpr HRESULT SINGLE_INSTANCE_HANDED_OVER = 1;
inline constexpr int kSingleInstanceTries = 25;
inline constexpr unsigned kSingleInstanceWaitMs = 100;

// Waits the given number of milliseconds.
using SleepFunction = std::function<void(unsigned milliseconds)>;

// Makes sure one instance runs. `appName` names the mutex and the window looked for (it is
// used up to its first 259 characters). Results:
//   0                            this instance goes on; `mutex` holds the lock unless the
//                                tries ran out while another instance held it
//   SINGLE_INSTANCE_HANDED_OVER  the command line went to the running instance, which came
//                                to the front; this one should end
//   E_FAIL                       the name is empty, or the mutex could not be made
//   E_INVALIDARG                 something other than a mutex has the name
// `sleep` (default: really sleeping) is called with 100 for every try that finds no window.
// On a failure `problem` gets a sentence for the user.
HRESULT CheckSingleInstance(const Text& appName, const Text& commandLine, CNamedMutex& mutex,
                            const SleepFunction& sleep = {}, Text* problem = nullptr);
