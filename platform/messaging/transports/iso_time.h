#pragma once

#include "platform/os/text.h"

#include <cstdint>

// A time as peers write it in ISO 8601: "2021-10-15T16:15:42+02", "...-05", "...Z", "...+05:30",
// "...+0530", with or without fractions of a second ("...11.000+07:00"). Seconds since the epoch
// (UTC) in *seconds; false for anything else, a date that does not exist or an offset beyond 18
// hours. Read by hand: no locale and no time zone of this machine come into it.
bool ParseIsoTime(const Text& text, std::int64_t* seconds);

// "2026-08-01T12:00:00Z" for seconds since the epoch.
Text IsoTimeUtc(std::int64_t seconds);
