#pragma once

#include <bit>
#include <cstdint>

// The text column's share of a list with a marker column, and what is left for the marker,
// both in single precision: for 240 pixels 204 and 35, one pixel left over.
inline constexpr float kTextColumnShare = 0.85f;
inline constexpr float kMarkerColumnShare = 1.0f - kTextColumnShare;
static_assert(std::bit_cast<std::uint32_t>(kTextColumnShare) == 0x3F59999Au);
static_assert(std::bit_cast<std::uint32_t>(kMarkerColumnShare) == 0x3E199998u);

inline int TextColumnWidth(int listWidth) {
    return static_cast<int>(static_cast<float>(listWidth) * kTextColumnShare);
}
inline int MarkerColumnWidth(int listWidth) {
    return static_cast<int>(static_cast<float>(listWidth) * kMarkerColumnShare);
}
