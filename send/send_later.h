#pragma once

#include "platform/os/text.h"

#include <cstdint>

class CDialog;
class RecipientList;

// The composer's Send Later: the screen that asks for the time, and what follows the queueing.

// Asks for the day and time; false when the user cancelled.
bool ChooseSendTime(CDialog* owner, std::int64_t* sendAt);
// Sees to it that something runs tmail at the time, and tells the user when and to whom.
void ShowScheduled(std::int64_t sendAt, const Text& recipientNames);
// The recipients' names (their numbers where a name is empty), comma-separated.
Text RecipientNames(const RecipientList& recipients);
