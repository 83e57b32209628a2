#pragma once

#include "platform/os/text.h"

#include <QDBusConnection>

#include <vector>

// One modem as ModemManager lists it.
struct ModemInfo {
    Text path;        // /org/freedesktop/ModemManager1/Modem/N
    Text index;       // N
    Text equipmentId; // IMEI, ESN or MEID
    Text model;
    int state = 0;          // MMModemState
    bool messaging = false; // listed only while the modem is enabled and its SIM unlocked
};

// The modems of ModemManager on a bus, and the one to send with.
class CModemDirectory {
public:
    explicit CModemDirectory(QDBusConnection bus, int timeoutMs = 10000);

    // False with *error when ModemManager cannot be asked.
    bool List(std::vector<ModemInfo>* modems, Text* error);
    // The modem named by `wanted` (its equipment identifier or its index), or when `wanted` is
    // empty the only one that can send SMS. False with *error saying why there is none.
    bool Choose(const Text& wanted, ModemInfo* modem, Text* error);
    // The same choice among modems already listed.
    static bool Pick(const std::vector<ModemInfo>& modems, const Text& wanted, ModemInfo* modem,
                     Text* error);
    // Why none of these modems can send SMS now.
    static Text WhyNoneReady(const std::vector<ModemInfo>& modems);

private:
    QDBusConnection m_bus;
    int m_timeoutMs;
};
