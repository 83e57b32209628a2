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
// MMSmsPduType of a status report.
constexpr unsigned kPduTypeStatusReport = 3;
// MMSmsDeliveryState when nothing is known.
constexpr unsigned kDeliveryStateUnknown = 0x100;
} // namespace ModemManagerNames
