#pragma once

// v pixels at 96 dpi as pixels at dpi, halves rounded up, the sign kept.
constexpr int Scale(int v, int dpi) {
    const int magnitude = ((v < 0 ? -v : v) * dpi + 48) / 96;
    return v < 0 ? -magnitude : magnitude;
}
