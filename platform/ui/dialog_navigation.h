#pragma once

class CDialog;
class QEvent;
class QObject;

// The keyboard handling of a modeless screen: Tab and Shift+Tab move the focus between
// its controls. True when the event was used.
bool IsDialogMessage(CDialog* dialog, QObject* receiver, QEvent* event);
