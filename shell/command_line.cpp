#include "shell/command_line.h"

#include <QTimer>

#include <utility>

namespace {

CommandLineHandler& Handler() {
    static CommandLineHandler handler;
    return handler;
}

} // namespace

void SetCommandLineHandler(CommandLineHandler handler) {
    Handler() = std::move(handler);
}

void HandleCommandLine(const Text& commandLine) {
    if (commandLine.isEmpty() || !Handler())
        return;
    QTimer::singleShot(0, [commandLine] {
        const CommandLineHandler handler = Handler();
        if (handler)
            handler(commandLine);
    });
}
