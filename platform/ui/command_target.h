#pragma once

// Where a control and a menu bar send what the user did: the screen they stand on.
class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    virtual void SendCommand(int id, int notifyCode = 0) = 0;
    virtual void SendNotify(int controlId, int code, int item) = 0;
};
