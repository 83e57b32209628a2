#pragma once

#include "platform/os/text.h"

#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

// One row of the phone's message list, as KDE Connect passes it on: the first nine fields of
// its struct (later versions add more, which are ignored).
struct PhoneMessage {
    int event = 0;
    Text body;
    QStringList addresses;
    std::int64_t date = 0; // ms since the epoch, on the phone's clock
    int type = 0;          // Android's: 1 received, 2 sent, 4 outbox, 5 failed...
    std::int64_t thread = 0;
    int uid = 0;

    // Whether the row is an SMS with this text to this one number.
    bool Matches(const Text& number, const Text& text) const;
    // What the row proves about an SMS with this text to this number handed at handedMs, when
    // the newest such row seen before was dated seenBeforeMs (0: none): 0 nothing, else the type
    // (sent or failed). The phone's clock may be off by a minute.
    int Proves(const Text& number, const Text& text, std::int64_t handedMs,
               std::int64_t seenBeforeMs) const;
};

// The messages in a D-Bus value holding one message (a variant around its struct) or a list of
// them (av); values of another shape are skipped, and counted in *odd when given.
std::vector<PhoneMessage> ReadPhoneMessages(const QVariant& value, int* odd = nullptr);
