#pragma once

#include <QDBusError>

// What the failure of a D-Bus call says about the call, whatever the service.
namespace DbusErrors {
// No answer came (the time limit passed, the bus went away): the call may have done its work.
bool NoAnswer(const QDBusError& error);
// The service, the object, the method or the right to call it is not there: the call did
// nothing.
bool Missing(const QDBusError& error);
} // namespace DbusErrors
