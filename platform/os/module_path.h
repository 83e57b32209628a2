#pragma once

#include "platform/os/text.h"

#include <optional>

// The full path of the running executable, or an empty text when it cannot be had.
Text ModuleFilePath();

// Makes ModuleFilePath() report `path` (an empty text: no path) while the object lives, so
// that in-process tests can place the application folder where they like.
class CModulePathOverride {
public:
    explicit CModulePathOverride(const Text& path);
    ~CModulePathOverride();
    CModulePathOverride(const CModulePathOverride&) = delete;
    CModulePathOverride& operator=(const CModulePathOverride&) = delete;

private:
    std::optional<Text> m_previous;
};
