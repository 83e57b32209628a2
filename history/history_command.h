#pragma once

// What `velotext --history` and `velotext --replies` (a notification's Show) open, over
// whatever screen is up. A screen that shows it already is brought forward instead of a
// second one: the screens over it end.

// The History screen.
void ShowHistoryScreen();
// The screen of the message that got the latest reply; the History screen when none did.
void ShowLatestReplies();
