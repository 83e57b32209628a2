#pragma once

#include <cstdio>

// What every program's --version prints: its name and version, who holds the copyright and
// the licence under which anyone may share and change it.
inline void PrintVersionNotice(const char* program) {
    std::printf("%s %s\n"
                "Copyright (C) 2026-2027 The Velotext developers\n"
                "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                "This is free software: you are free to change and redistribute it.\n"
                "There is NO WARRANTY, to the extent permitted by law.\n",
                program, VELOTEXT_VERSION);
}
