/*
 * Keeps a pointer to one registered message loop, which it does not own; a second is refused until
 * the first is removed.
 */
#include "platform/ui/app_module.h"

namespace {

CMessageLoop* g_loop = nullptr;

} // namespace

void CAppModule::Init() {}

void CAppModule::Term() {
    g_loop = nullptr;
}

bool CAppModule::AddMessageLoop(CMessageLoop* loop) {
    if (!loop || g_loop)
        return false;
    g_loop = loop;
    return true;
}

bool CAppModule::RemoveMessageLoop() {
    if (!g_loop)
        return false;
    g_loop = nullptr;
    return true;
}

CMessageLoop* CAppModule::GetMessageLoop() {
    return g_loop;
}
