#pragma once

#include <QString>

// The D-Bus names of KDE Connect's daemon (kdeconnectd) and of GSConnect, and the values this
// program reads.
namespace PhoneNames {
inline const QString kKdeConnect = QStringLiteral("org.kde.kdeconnect");
inline const QString kDaemonPath = QStringLiteral("/modules/kdeconnect");
inline const QString kDaemon = QStringLiteral("org.kde.kdeconnect.daemon");
inline const QString kDevicesPath = QStringLiteral("/modules/kdeconnect/devices/");
inline const QString kDevice = QStringLiteral("org.kde.kdeconnect.device");
inline const QString kSms = QStringLiteral("org.kde.kdeconnect.device.sms");
inline const QString kConversations = QStringLiteral("org.kde.kdeconnect.device.conversations");
inline const QString kSmsPlugin = QStringLiteral("kdeconnect_sms");

inline const QString kGsConnect = QStringLiteral("org.gnome.Shell.Extensions.GSConnect");
inline const QString kGsConnectPath = QStringLiteral("/org/gnome/Shell/Extensions/GSConnect");
inline const QString kGsDevice = QStringLiteral("org.gnome.Shell.Extensions.GSConnect.Device");
inline const QString kActions = QStringLiteral("org.gtk.Actions");
inline const QString kSendSmsAction = QStringLiteral("sendSms");

inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
inline const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");

// Android's message types in the phone's list.
constexpr int kTypeReceived = 1;
constexpr int kTypeSent = 2;
constexpr int kTypeFailed = 5;
} // namespace PhoneNames
