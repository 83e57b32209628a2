#pragma once

#include <vector>

inline constexpr int DLSZ_SIZE_X = 1;
inline constexpr int DLSZ_SIZE_Y = 2;

// A control whose width and/or height follow the screen's size.
struct ResizeRule {
    int controlId;
    int flags;
};

using ResizeRules = std::vector<ResizeRule>;
