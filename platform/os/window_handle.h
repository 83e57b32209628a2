#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QByteArray>

#include <cstdint>

// A copy-data record: an id the receiver may look at and the bytes themselves.
struct CopyData {
    std::uint64_t id = 0;
    QByteArray bytes;
};

// The bytes of a text as a window receives them: UTF-16 with its terminating zero,
// 2 * (length + 1) bytes.
QByteArray CopyDataFromText(const Text& text);
// The text of such bytes, up to the first zero; an odd last byte is dropped.
Text TextFromCopyData(const QByteArray& bytes);

// A top-level window of a running instance, found by its title: a connection to that
// window's socket, whose other end has been checked to belong to this user. Calls block
// for at most a couple of seconds while the window answers.
class CWindowHandle {
public:
    CWindowHandle() = default;
    ~CWindowHandle();
    CWindowHandle(CWindowHandle&& other) noexcept;
    CWindowHandle& operator=(CWindowHandle&& other) noexcept;
    CWindowHandle(const CWindowHandle&) = delete;
    CWindowHandle& operator=(const CWindowHandle&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    void Close();

private:
    friend CWindowHandle FindTopLevelWindow(const Text& title);
    friend bool SendCopyData(const CWindowHandle& window, const CopyData& data,
                             std::int64_t* result);
    friend bool BringWindowToForeground(const CWindowHandle& window);
    explicit CWindowHandle(int fd) : m_fd(fd) {}

    int m_fd = -1;
};

// The window titled `title` of a running instance of this user; an invalid handle when there
// is none.
CWindowHandle FindTopLevelWindow(const Text& title);

// Hands `data` to the window and waits for its answer; false when it could not be delivered
// or was not answered.
bool SendCopyData(const CWindowHandle& window, const CopyData& data, std::int64_t* result);

// Asks the window's instance to bring itself to the front with the screen that was last
// active in it (its top modal screen, if one is open). True only when it confirmed.
bool BringWindowToForeground(const CWindowHandle& window);
