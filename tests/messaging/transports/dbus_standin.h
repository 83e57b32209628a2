#pragma once

#include "platform/os/text.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A private D-Bus with the stand-in of a real service on it, for one test: a Python script that
// owns the service's name, prints READY and writes one JSON line to its log per call it records.
class CDbusStandIn {
public:
    // The script runs with its bus in busVariable (DBUS_SYSTEM_BUS_ADDRESS or
    // DBUS_SESSION_BUS_ADDRESS).
    CDbusStandIn(Text script, QByteArray busVariable);
    virtual ~CDbusStandIn();
    CDbusStandIn(const CDbusStandIn&) = delete;
    CDbusStandIn& operator=(const CDbusStandIn&) = delete;

    // Starts the bus alone; empty on success, else what went wrong.
    Text StartBus();
    // Starts the bus when needed and the stand-in with these options (see its --help).
    Text Start(const QStringList& options = {});
    // Ends the stand-in; the bus stays.
    void Stop();

    Text Address() const { return m_address; }
    // The log's lines, in order.
    std::vector<QJsonObject> Logged() const;

private:
    Text m_script;
    QByteArray m_busVariable;
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_service;
    Text m_address;
};
