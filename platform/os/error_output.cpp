/*
 * Builds error messages and writes them to stderr in the locale's encoding.
 */
#include "platform/os/error_output.h"

#include <QFile>

#include <cstdio>
#include <cstring>

void WriteErrorLine(const Text& line) {
    const QByteArray bytes = "velotext: " + line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

Text ProblemWith(const char* what, const QByteArray& path, int err) {
    // One arg() call fills all three places, so a %1 inside the path stays text.
    return QStringLiteral("%1 %2: %3")
        .arg(QLatin1String(what), QFile::decodeName(path),
             QString::fromLocal8Bit(std::strerror(err)));
}
