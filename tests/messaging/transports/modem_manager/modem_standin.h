#pragma once

#include "platform/os/text.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A private D-Bus with the ModemManager stand-in (modem_standin.py) on it, for one test.
class CModemStandIn {
public:
    struct Send {
        Text number;
        Text text;
        bool report = false;
        double at = 0; // seconds, on the stand-in's own clock
    };

    CModemStandIn();
    ~CModemStandIn();
    CModemStandIn(const CModemStandIn&) = delete;
    CModemStandIn& operator=(const CModemStandIn&) = delete;

    // Starts the bus alone; empty on success, else what went wrong.
    Text StartBus();
    // Starts the bus when needed and the stand-in with these options (see its --help).
    Text Start(const QStringList& options = {});
    // Ends the stand-in; the bus stays.
    void Stop();

    // For DBUS_SYSTEM_BUS_ADDRESS.
    Text Address() const { return m_address; }
    // Every Send the stand-in was asked for, in order.
    std::vector<Send> Sends() const;
    // Numbers of Sends, in order.
    QStringList SentNumbers() const;

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_service;
    Text m_address;
};
