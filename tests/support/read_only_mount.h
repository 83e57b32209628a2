#pragma once

#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

// An empty read-only file system at the folder `path` for one scope. Mounting needs root and
// a machine that lets a test mount; IsMounted() says whether it worked.
class CReadOnlyMount {
public:
    explicit CReadOnlyMount(const QString& path) : m_path(QFile::encodeName(path)) {
        m_mounted = ::geteuid() == 0 &&
                    ::mount("tmpfs", m_path.constData(), "tmpfs", MS_RDONLY, "mode=0700") == 0;
    }
    ~CReadOnlyMount() {
        if (m_mounted)
            ::umount(m_path.constData());
    }
    CReadOnlyMount(const CReadOnlyMount&) = delete;
    CReadOnlyMount& operator=(const CReadOnlyMount&) = delete;

    bool IsMounted() const { return m_mounted; }
    static constexpr const char* kWhyNot = "a read-only file system cannot be mounted here";

private:
    QByteArray m_path;
    bool m_mounted = false;
};
