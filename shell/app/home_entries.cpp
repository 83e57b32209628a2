#include "shell/app/home_entries.h"

#include "shell/home_entry.h"

void RegisterHomeEntries() {}
