#include "tests/support/store_locker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

bool WriteLocked(const Text& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_BUSY;
}

CStoreLocker::CStoreLocker(const Text& path, double seconds, bool readersToo) {
    m_process.start(QStringLiteral("sqlite3"), {path});
    EXPECT_TRUE(m_process.waitForStarted());
    // Without the write-ahead log, an exclusive lock keeps readers out as well. The lock is
    // waited for: the check below takes it for a moment, and a busy lock fails at once.
    QByteArray script = ".timeout 10000\n";
    script += readersToo ? "PRAGMA journal_mode=DELETE;\nBEGIN EXCLUSIVE;\n" : "BEGIN IMMEDIATE;\n";
    if (seconds > 0)
        script += ".system sleep " + QByteArray::number(seconds) + "\nCOMMIT;\n.quit\n";
    m_process.write(script);
    m_process.waitForBytesWritten();
    QElapsedTimer timer;
    timer.start();
    while (!WriteLocked(path) && timer.elapsed() < 10000)
        QThread::msleep(5);
    EXPECT_TRUE(WriteLocked(path)) << "the store could not be locked";
}

CStoreLocker::~CStoreLocker() {
    Release();
}

void CStoreLocker::Release() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
