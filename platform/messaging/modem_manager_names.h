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

// MMSmsState; there is no value for a failure, the reply of Send tells it.
constexpr unsigned kSmsStateSent = 5;
// MMSmsPduType of a status report.
constexpr unsigned kPduTypeStatusReport = 3;
// MMSmsDeliveryState when nothing is known.
constexpr unsigned kDeliveryStateUnknown = 0x100;
} // namespace ModemManagerNames
