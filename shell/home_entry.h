#pragma once

#include <functional>

class CDialog;

// The rows of the home screen and the screen each one opens.
struct HomeEntry {
    int textId;
    int image;
    int dialogId;
};

inline constexpr int kHomeEntryCount = 4;
const HomeEntry& HomeEntryAt(int row);

// Opens the row's screen modally over owner and returns when it has ended.
using HomeEntryOpener = std::function<void(CDialog* owner)>;
// The program fills in the screens; a row without one opens nothing.
void SetHomeEntryOpener(int row, HomeEntryOpener opener);
// False for an index outside the table or a row whose screen does not exist.
bool OpenHomeEntry(int row, CDialog* owner);
