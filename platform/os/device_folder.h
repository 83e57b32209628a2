#pragma once

#include <QString>

// The folder that holds the device's own data (contacts, messages, transport settings):
// $VELOTEXT_DEVICE_DIR, else $XDG_DATA_HOME/velotext-device, else ~/.local/share/velotext-device.
// Created with mode 0700 when missing; an empty result means it could not be made.
QString DeviceFolder();
