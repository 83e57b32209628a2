#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/mount.h>
#include <unistd.h>

// The folder `path` moved onto a small file system of its own (2 MB) for one scope, with
// the files it held copied over; Fill() then leaves no room on it. Mounting needs root and
// a machine that lets a test mount; IsMounted() says whether it worked. Close the files of
// the folder before, and open them again after.
class CSmallDisk {
public:
    explicit CSmallDisk(const QString& path) : m_path(path) {
        const QString aside = path + QStringLiteral(".aside");
        if (::geteuid() != 0 || !QDir().rename(path, aside) || !QDir().mkpath(path))
            return;
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=2m") == 0;
        if (!m_mounted)
            return;
        for (const QString& name : QDir(aside).entryList(QDir::Files))
            m_copied = QFile::copy(aside + '/' + name, path + '/' + name) && m_copied;
    }
    ~CSmallDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;

    bool IsMounted() const { return m_mounted && m_copied; }
    static constexpr const char* kWhyNot = "a file system cannot be mounted here";

    void Fill() {
        QFile filler(m_path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void Free() { QFile::remove(m_path + QStringLiteral("/filler")); }

private:
    QString m_path;
    bool m_mounted = false;
    bool m_copied = true;
};
