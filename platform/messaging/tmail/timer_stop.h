#pragma once

// Run by velotext-tmail.timer, tmail stops the timer once no message of the Outbox waits for
// its send time, so that it does not wake the computer every minute for nothing.
void StopTimerWhenNothingWaits();
