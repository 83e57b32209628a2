#pragma once

// Called when the message loop has nothing waiting.
class CIdleHandler {
public:
    virtual ~CIdleHandler() = default;
    // True when it wants to be called again before the next message.
    virtual bool OnIdle() = 0;
};
