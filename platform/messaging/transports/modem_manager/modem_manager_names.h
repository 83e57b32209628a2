#pragma once

#include <QString>

// ModemManager's D-Bus names and the values this program reads.
namespace ModemManagerNames {
inline const QString kService = QStringLiteral("org.freedesktop.ModemManager1");
inline const QString kPath = QStringLiteral("/org/freedesktop/ModemManager1");
inline const QString kModem = QStringLiteral("org.freedesktop.ModemManager1.Modem");
inline const QString kMessaging = QStringLiteral("org.freedesktop.ModemManager1.Modem.Messaging");
inline const QString kSms = QStringLiteral("org.freedesktop.ModemManager1.Sms");
inline const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// MMModemState values a modem without messaging may be in.
constexpr int kModemStateFailed = -1;
constexpr int kModemStateInitializing = 1;
constexpr int kModemStateLocked = 2;
constexpr int kModemStateDisabled = 3;
constexpr int kModemStateDisabling = 4;
constexpr int kModemStateEnabling = 5;

// MMSmsState; there is no value for a failure, the reply of Send tells it.
constexpr unsigned kSmsStateSent = 5;
// MMSmsState of a received SMS: RECEIVING until its last part is in, then RECEIVED.
constexpr unsigned kSmsStateReceiving = 2;
constexpr unsigned kSmsStateReceived = 3;
// MMSmsPduType of a status report, and of an SMS from the network (GSM, CDMA).
constexpr unsigned kPduTypeStatusReport = 3;
constexpr unsigned kPduTypeDeliver = 1;
constexpr unsigned kPduTypeCdmaDeliver = 32;
// MMSmsDeliveryState when nothing is known.
constexpr unsigned kDeliveryStateUnknown = 0x100;
} // namespace ModemManagerNames
