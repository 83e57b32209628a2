#pragma once

#include "platform/os/errors.h"

class CDialog;

// Tells the user in a message box that something could not be done with a record file and
// why: `messageId` names a catalogue string with one %s, which takes the reason that the
// error stands for ("The draft could not be saved: the disk is full.").
void ShowStoreError(CDialog* owner, int messageId, Win32Error error);

// The box itself: `messageId` with the catalogue string `reasonId` in its %s.
void ShowReasonBox(CDialog* owner, int messageId, int reasonId);
