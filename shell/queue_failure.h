#pragma once

#include "platform/os/errors.h"

// The catalogue string that tells why the message store did not take a message, as the
// user can act on it ("Nothing was sent: the disk is full.").
int QueueFailureString(HRESULT hr);
