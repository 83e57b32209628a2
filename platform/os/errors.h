#pragma once

#include <cstdint>

// Win32 error numbers and HRESULTs keep the values the rest of the system relies on.
using Win32Error = std::uint32_t;
using HRESULT = std::int32_t;

inline constexpr Win32Error ERROR_SUCCESS = 0;
inline constexpr Win32Error ERROR_FILE_NOT_FOUND = 2;
inline constexpr Win32Error ERROR_PATH_NOT_FOUND = 3;
inline constexpr Win32Error ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr Win32Error ERROR_ACCESS_DENIED = 5;
inline constexpr Win32Error ERROR_INVALID_HANDLE = 6;
// Differs from ERROR_OUTOFMEMORY: as an HRESULT this one becomes 0x80070008, which does not equal
// E_OUTOFMEMORY.
inline constexpr Win32Error ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr Win32Error ERROR_OUTOFMEMORY = 14;
inline constexpr Win32Error ERROR_WRITE_PROTECT = 19;
inline constexpr Win32Error ERROR_NOT_READY = 21;
inline constexpr Win32Error ERROR_SEEK = 25;
inline constexpr Win32Error ERROR_WRITE_FAULT = 29;
inline constexpr Win32Error ERROR_READ_FAULT = 30;
inline constexpr Win32Error ERROR_GEN_FAILURE = 31;
inline constexpr Win32Error ERROR_SHARING_VIOLATION = 32;
inline constexpr Win32Error ERROR_LOCK_VIOLATION = 33;
inline constexpr Win32Error ERROR_HANDLE_EOF = 38;
inline constexpr Win32Error ERROR_HANDLE_DISK_FULL = 39;
inline constexpr Win32Error ERROR_NOT_SUPPORTED = 50;
// Win32ErrorFromErrno gives ERROR_ALREADY_EXISTS for EEXIST, not this value.
inline constexpr Win32Error ERROR_FILE_EXISTS = 80;
inline constexpr Win32Error ERROR_INVALID_PARAMETER = 87;
inline constexpr Win32Error ERROR_BROKEN_PIPE = 109;
inline constexpr Win32Error ERROR_OPEN_FAILED = 110;
inline constexpr Win32Error ERROR_DISK_FULL = 112;
inline constexpr Win32Error ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr Win32Error ERROR_INVALID_NAME = 123;
inline constexpr Win32Error ERROR_NEGATIVE_SEEK = 131;
inline constexpr Win32Error ERROR_DIR_NOT_EMPTY = 145;
inline constexpr Win32Error ERROR_BAD_PATHNAME = 161;
inline constexpr Win32Error ERROR_BUSY = 170;
inline constexpr Win32Error ERROR_ALREADY_EXISTS = 183;
inline constexpr Win32Error ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr Win32Error ERROR_FILE_TOO_LARGE = 223;
inline constexpr Win32Error ERROR_DIRECTORY = 267;
inline constexpr Win32Error ERROR_TIMEOUT = 1460;
inline constexpr Win32Error ERROR_CANCELLED = 1223;
inline constexpr Win32Error ERROR_NO_ASSOCIATION = 1155;
inline constexpr Win32Error ERROR_NOT_FOUND = 1168;
inline constexpr Win32Error ERROR_FILE_CORRUPT = 1392;
inline constexpr Win32Error ERROR_INVALID_INDEX = 1413;
inline constexpr Win32Error ERROR_CANT_ACCESS_FILE = 1920;
inline constexpr Win32Error ERROR_INVALID_STATE = 5023;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);

// Keeps the low 16 bits and sets the failure bit and the Win32 facility: 5 becomes 0x80070005.
// Zero is handled apart, since 0x80070000 would read as a failure.
constexpr HRESULT HRESULT_FROM_WIN32(Win32Error e) {
    return e == 0 ? S_OK : static_cast<HRESULT>((e & 0x0000FFFFu) | 0x80070000u);
}
constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// The nearest Win32 error for an errno value; every errno mapping goes through here.
Win32Error Win32ErrorFromErrno(int err);
