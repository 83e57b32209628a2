#include "platform/messaging/tmail_app.h"

#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tmail %s\n", VELOTEXT_VERSION);
        return 0;
    }
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = RunTmail(args, out, err);
    out.flush();
    err.flush();
    return status;
}
