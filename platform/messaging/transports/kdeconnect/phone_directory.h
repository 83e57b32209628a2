#pragma once

#include "platform/os/text.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QVariant>

#include <vector>

// One phone paired with the desktop, as KDE Connect or GSConnect lists it.
struct PhoneInfo {
    enum class Service { KdeConnect, GsConnect };
    Service service = Service::KdeConnect;
    Text id;
    Text name;
    Text path; // the device's object
    bool reachable = false;
    bool sms = false; // the SMS plugin is on (GSConnect: its sendSms action is enabled)
};

// For the user: the phone's name and id, escaped.
Text DescribePhone(const PhoneInfo& phone);
// "KDE Connect" or "GSConnect".
Text ServiceName(PhoneInfo::Service service);

// The phones paired with this desktop on the session bus, and the one to send with. KDE Connect
// is asked first; GSConnect only where KDE Connect does not run.
class CPhoneDirectory {
public:
    CPhoneDirectory(QDBusConnection bus, int timeoutMs);

    // The session bus, where it answers within timeoutMs; false with *error why not.
    static bool SessionBus(int timeoutMs, QDBusConnection* bus, Text* error);

    // False with *error when neither service can be asked or its answer cannot be read.
    bool List(std::vector<PhoneInfo>* phones, Text* error);
    // The phone named by `wanted` (its id or name), or when `wanted` is empty the only one that
    // can send SMS now. A named phone is never replaced by another.
    bool Choose(const Text& wanted, PhoneInfo* phone, Text* error);
    static bool Pick(const std::vector<PhoneInfo>& phones, const Text& wanted, PhoneInfo* phone,
                     Text* error);
    // Why none of these phones can send SMS now.
    static Text WhyNoneReady(const std::vector<PhoneInfo>& phones);

    // The error of a call to the phone's service, as the user reads it.
    Text Describe(const QDBusError& error, const Text& service) const;

private:
    QDBusMessage Call(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {});
    bool ListKdeConnect(std::vector<PhoneInfo>* phones, Text* error, bool* running);
    bool ListGsConnect(std::vector<PhoneInfo>* phones, Text* error, bool* running);

    QDBusConnection m_bus;
    int m_timeoutMs;
};
