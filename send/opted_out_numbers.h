#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QHash>

#include <unordered_set>

// The numbers that replied STOP, as the message store knows them now: who a Send leaves out.
class COptedOutNumbers {
public:
    // Reads them from messages.db of the device folder; a store that is not there yet holds
    // none. Any other failure leaves none known, and tmail stays the backstop.
    HRESULT Load();
    // Whether `number`, in any way of writing it, asked for no more messages.
    bool Contains(const Text& number) const;
    bool IsEmpty() const { return m_keys.empty(); }

private:
    std::unordered_set<Text> m_keys;
};
