#pragma once

#include <QString>

// The folder that holds the device's own data (contacts, messages, transport settings):
// $VELOTEXT_DEVICE_DIR, else $XDG_DATA_HOME/velotext-device, else ~/.local/share/velotext-device.
// Created with mode 0700 when missing; an empty result means there is none, and
// DeviceFolderProblem() says why.
//
// A relative VELOTEXT_DEVICE_DIR is taken against the working directory the process started
// in, once, before main: a later change of directory never moves the device folder, and
// programs started from this one get the same folder. A relative value set after the start
// is refused.
QString DeviceFolder();

// Why DeviceFolder() is empty, for messages.
QString DeviceFolderProblem();

// Makes a relative VELOTEXT_DEVICE_DIR absolute against workingDir, in the environment.
// Runs by itself at the start of every program; false when the value is relative and
// workingDir is empty or relative.
bool MakeDeviceFolderAbsolute(const QString& workingDir);
