#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <cstdint>

enum class RegistryRoot { CurrentUser };

inline constexpr std::uint32_t REG_OPTION_NON_VOLATILE = 0;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;

// A key of the current user's registry: the key Software\A\B is the directory A/B of the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). Keys outside Software are
// not kept. The key stays open while the object holds it.
class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Creates the key and any missing keys above it (each directory 0700), or opens it when
    // it exists. `subKey` uses backslashes. `disposition` receives REG_CREATED_NEW_KEY or
    // REG_OPENED_EXISTING_KEY. Errors: ERROR_ACCESS_DENIED for a key outside Software,
    // ERROR_INVALID_NAME for an empty, "." or ".." part or one with a '/' in it, else the
    // file system's reason.
    Win32Error Create(RegistryRoot root, const Text& subKey,
                      std::uint32_t options = REG_OPTION_NON_VOLATILE,
                      std::uint32_t access = KEY_READ | KEY_WRITE,
                      std::uint32_t* disposition = nullptr);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // The directory of the open key.
    Text Path() const { return m_path; }

    // The directory that stands for `subKey`; empty when the name is not acceptable.
    static Text PathFor(RegistryRoot root, const Text& subKey, Win32Error* error = nullptr);

private:
    int m_fd = -1;
    Text m_path;
};
