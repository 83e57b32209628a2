#pragma once

#include <cstdint>

// What a second instance and the window of the running one say to each other over the
// window's socket. Both ends run on the same machine, so values travel in host order.
namespace window_protocol {

inline constexpr std::uint32_t kMagic = 0x56545731; // "VTW1"
inline constexpr std::uint32_t kCopyData = 1;
inline constexpr std::uint32_t kForeground = 2;
inline constexpr std::uint32_t kMaxPayload = 1u << 20;
inline constexpr char kSuffix[] = ".window";
inline constexpr int kReplyTimeoutMs = 2000;

// A request: magic, kind, data id, payload size (4 + 4 + 8 + 4 bytes), then the payload.
// Every request is answered with one 64-bit value: the copy-data result, or 1 when the
// window came to the front and 0 when it did not.
inline constexpr int kHeaderSize = 20;
inline constexpr int kReplySize = 8;

} // namespace window_protocol
