/*
 * Makes sure one key exists under the current user's registry branch, closing the handle only when
 * Create succeeded.
 */
#include "shell/application_state.h"

#include "platform/os/registry_key.h"

void SaveApplicationState() {
    CRegistryKey key;
    if (key.Create(RegistryRoot::CurrentUser, QStringLiteral("Software\\WTL\\Velotext"),
                   REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) == ERROR_SUCCESS)
        key.Close();
}
