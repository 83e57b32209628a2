#pragma once

#include "platform/os/text.h"

#include <QByteArray>

// What the gateway tells of one message (the answer of POST and GET .../messages): its id and
// the state of its one recipient, with Android's error where it failed.
struct GatewayMessage {
    Text id;
    Text state; // Pending, Processed, Sent, Delivered, Failed, Cancelling, Cancelled, or newer
    Text error;

    // False with *error for an answer that is not JSON or not of this shape.
    static bool Parse(const QByteArray& body, GatewayMessage* message, Text* error);
    // The "message" of an error answer ({"message": ...}), else the start of the body.
    static Text ErrorText(const QByteArray& body);
};
