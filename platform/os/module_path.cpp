#include "platform/os/module_path.h"

#include <QFile>

#include <climits>
#include <cstddef>
#include <unistd.h>
#include <vector>

namespace {

std::optional<Text>& Override() {
    static std::optional<Text> path;
    return path;
}

} // namespace

Text ModuleFilePath() {
    if (Override())
        return *Override();
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        // A full buffer may hold a cut path: 4096 bytes read into 4096 means another try with
        // 8192.
        if (static_cast<std::size_t>(n) < buffer.size())
            return QFile::decodeName(QByteArray(buffer.data(), static_cast<qsizetype>(n)));
        buffer.resize(buffer.size() * 2);
    }
}

CModulePathOverride::CModulePathOverride(const Text& path) : m_previous(Override()) {
    Override() = path;
}

CModulePathOverride::~CModulePathOverride() {
    Override() = m_previous;
}
