#pragma once

#include "platform/messaging/store/messages_db.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QObject>
#include <QTextStream>

#include <cstdint>
#include <vector>

// What a recipient sent through ModemManager with a delivery report wanted keeps as its
// reference while the report may still come: "report <modem path> <message reference>".
Text DeliveryReportRef(const Text& modemPath, uint reference);
bool ParseDeliveryReportRef(const Text& ref, Text* modemPath, uint* reference);

// Status reports arrive as new SMS on the modem that sent the message, with the same message
// reference. While it watches, each one updates the recipient it is about: delivered, failed,
// or still pending; it is then deleted from the modem.
class CDeliveryReports : public QObject {
    Q_OBJECT
public:
    struct Tally {
        int awaited = 0;
        int delivered = 0;
        int failed = 0;
        int pending = 0; // a report said so, and no later one said more
    };

    CDeliveryReports(QDBusConnection bus, CMessagesDb& db, QTextStream& log);

    // Takes the reports already on the modems, then waits for more until every awaited one is
    // in or the deadline (ms since the epoch) passes. What is not heard stays sent.
    Tally Watch(std::int64_t deadlineMs);

private slots:
    void OnAdded(const QDBusMessage& signal);

private:
    struct Awaited {
        std::int64_t messageId = 0;
        RecipientRecord recipient;
        Text modem;
        uint reference = 0;
        bool pending = false;
    };
    bool LoadAwaited();
    void Take(const Text& modemPath, const Text& smsPath);
    bool Open() const;

    QDBusConnection m_bus;
    CMessagesDb& m_db;
    QTextStream& m_log;
    std::vector<Awaited> m_awaited;
    Tally m_tally;
    QEventLoop m_loop;
};
