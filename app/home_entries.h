#pragma once

// Puts the composer, the groups screen and the drafts screen behind the home rows.
void RegisterHomeEntries();
