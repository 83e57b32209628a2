/*
 * Gives each store test a temporary folder and the means to build, damage and compare store files
 * byte by byte. The fixture points the application folder there and resets the shared file fault
 * settings, so that nothing carries over from an earlier test. Contents come from Records or
 * LoadFixture, go to disk through SetBytes and are read back with Bytes to see what a store wrote.
 */
#pragma once

#include "platform/os/app_folder.h"
#include "platform/os/file_faults.h"
#include "platform/os/text.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// Every test gets an application folder of its own.
class StoreTest : public testing::Test {
protected:
    StoreTest() : m_appFolder(std::make_unique<CAppFolderOverride>(m_dir.path())) {
        CFileFaults::Clear();
        CFileFaults::ResetCounters();
        CFileFaults::SetFlushEnabled(true);
    }
    ~StoreTest() override { CFileFaults::Clear(); }

    Text PathOf(const char* store) const { return m_dir.path() + '/' + QLatin1String(store); }

    // A file that cannot be opened reads as empty, just like one of zero length; Exists tells a
    // missing file apart.
    QByteArray Bytes(const char* store) const {
        QFile file(PathOf(store));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // A failed assertion leaves only this method; the calling test runs on, marked as failed.
    void SetBytes(const char* store, const QByteArray& bytes) const {
        QFile file(PathOf(store));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    bool Exists(const char* store) const { return QFile::exists(PathOf(store)); }

    // Must stay declared before m_appFolder: the override is built from this path, and it is
    // destroyed before the folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<CAppFolderOverride> m_appFolder;
};

// Little-endian, lowest byte first: 0x01020304 is stored as 04 03 02 01.
inline void PutInt32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t GetInt32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from spreading its sign into the
    // higher bytes.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Records of `size` bytes, each starting with its id and filled with a byte of its own.
inline QByteArray Records(std::uint32_t size, std::initializer_list<std::int32_t> ids) {
    QByteArray bytes;
    for (std::int32_t id : ids) {
        // The fill lies between 0x40 and 0x7F, so it is never zero: id 9 gives 0x49, and id -7
        // gives 0x40 + 0x39 = 0x79.
        QByteArray record(static_cast<qsizetype>(size), static_cast<char>(0x40 + (id & 0x3F)));
        PutInt32(record, 0, static_cast<std::uint32_t>(id));
        bytes += record;
    }
    return bytes;
}

// A fixture file of tests/store/fixtures: "size N" makes N zero bytes; "OFFSET: bytes" (hex)
// sets bytes, "OFFSET: bytes * N" sets them N times over; "#" starts a comment.
inline QByteArray LoadFixture(const char* name) {
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.find_last_of('/')) + "/fixtures/" + name;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "missing fixture " << path;
        return {};
    }
    QByteArray bytes;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith("size ")) {
            // This replaces the whole array, so a size line has to stand before the lines that set
            // bytes.
            bytes = QByteArray(line.mid(5).toInt(), '\0');
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        qsizetype at = line.left(colon).toInt(nullptr, 16);
        QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
        int times = 1;
        // The offset is hex but the count is decimal: "10: AB CD * 3" leaves the words AB and CD
        // and writes six bytes, from 0x10 to 0x15.
        if (words.size() > 2 && words[words.size() - 2] == "*") {
            times = words.back().toInt();
            words.resize(words.size() - 2);
        }
        for (int t = 0; t < times; ++t)
            for (const QByteArray& word : words)
                bytes[at++] = static_cast<char>(word.toInt(nullptr, 16));
    }
    return bytes;
}
