#pragma once

class QObject;
class QEvent;

// Sees each input event of the message loop before it is dispatched.
class CMessageFilter {
public:
    virtual ~CMessageFilter() = default;
    // True when the event was consumed.
    virtual bool PreTranslateMessage(QObject* receiver, QEvent* event) = 0;
};
