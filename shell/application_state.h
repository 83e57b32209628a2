#pragma once

// Creates the application's registry key, which holds no values; failures are ignored.
void SaveApplicationState();
