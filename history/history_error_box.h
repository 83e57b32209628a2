#pragma once

#include "platform/os/errors.h"

class CDialog;

// Tells the user in a message box what could not be done with the message store and why:
// `messageId` names a catalogue string with one %s, which takes the reason.
void ShowHistoryError(CDialog* owner, int messageId, HRESULT hr);
