#pragma once

#include "platform/os/text.h"

#include <functional>

// What the program does with a command line: the one it was started with, and each one a
// later start hands over to this instance.
using CommandLineHandler = std::function<void(const Text& commandLine)>;
void SetCommandLineHandler(CommandLineHandler handler);
// Runs the handler once the event loop is free again: a hand-over arrives in the middle of
// answering the other start, which must not wait for a screen to end.
void HandleCommandLine(const Text& commandLine);
