#include "platform/messaging/transports/handoff_note.h"

#include "platform/os/file.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <utility>

CHandoffNote::CHandoffNote(Text path) : m_path(std::move(path)) {}

bool CHandoffNote::Append(const QByteArray& line, Text* error) {
    CFile file;
    std::uint64_t size = 0;
    const QByteArray whole = line + '\n';
    Win32Error failure = file.OpenOrCreate(m_path);
    if (failure == ERROR_SUCCESS)
        failure = file.Size(&size);
    if (failure == ERROR_SUCCESS) {
        const FileResult written =
            file.WriteAt(size, whole.constData(), static_cast<std::uint32_t>(whole.size()));
        failure = written.status != FileStatus::Done                          ? written.error
                  : written.moved != static_cast<std::uint32_t>(whole.size()) ? ERROR_WRITE_FAULT
                                                                              : file.Flush();
    }
    if (failure != ERROR_SUCCESS)
        *error = QStringLiteral("cannot write %1 (error %2)").arg(m_path).arg(failure);
    return failure == ERROR_SUCCESS;
}

QByteArrayList CHandoffNote::Lines() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines = file.readAll().split('\n');
    // A line cut by a crash has no newline and is not trusted.
    lines.removeLast();
    return lines;
}

void CHandoffNote::Remove() {
    QFile::remove(m_path);
}

Text CHandoffNote::PathFor(const Text& folder, const SmsJob& job) {
    return QStringLiteral("%1/%2.%3").arg(folder, job.serial).arg(job.attempt);
}

void CHandoffNote::RemoveAll(const Text& folder) {
    QDir notes(folder);
    for (const Text& name : notes.entryList(QDir::Files | QDir::Hidden))
        notes.remove(name);
}
