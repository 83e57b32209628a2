#include "platform/messaging/transports/android_gateway/android_gateway_settings.h"

#include "platform/os/shown_text.h"

#include <QHostAddress>

namespace {

bool ParseRange(const Text& value, int low, int high, int* out) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

// A host on the same network as the desktop: what travels to it in plain HTTP stays there.
bool IsNearbyHost(const Text& host) {
    const Text name = host.toLower();
    if (name == u"localhost" || name.endsWith(QStringLiteral(".local")))
        return true;
    QHostAddress address;
    if (!address.setAddress(name))
        return false;
    static const char* const kNearby[] = {"127.0.0.0/8",    "10.0.0.0/8",     "172.16.0.0/12",
                                          "192.168.0.0/16", "169.254.0.0/16", "::1/128",
                                          "fc00::/7",       "fe80::/10"};
    for (const char* subnet : kNearby)
        if (address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(subnet))))
            return true;
    return false;
}

// Why value cannot be the gateway's URL, or empty; *url is set when it can.
Text CheckUrl(const Text& value, QUrl* url) {
    const QUrl parsed(value, QUrl::StrictMode);
    const Text scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QStringLiteral("gateway-url wants an http:// or https:// URL such as "
                              "http://192.168.1.20:8080, not '%1'")
            .arg(ShownText(value, 80));
    if (!parsed.userInfo().isEmpty())
        return QStringLiteral("gateway-url holds a user or password; put the user in "
                              "gateway-user and the password in gateway-password-file");
    if (parsed.hasQuery() || parsed.hasFragment())
        return QStringLiteral("gateway-url wants the API's base, without '?' or '#'");
    if (scheme == u"http" && !IsNearbyHost(parsed.host()))
        return QStringLiteral("gateway-url %1 would send the password in the clear over the "
                              "internet; plain http:// is only for the phone on the same Wi-Fi "
                              "(a private, link-local or .local address), anything else needs "
                              "https://")
            .arg(ShownText(value, 80));
    QUrl base = parsed.adjusted(QUrl::NormalizePathSegments);
    Text path = base.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    base.setPath(path);
    *url = base;
    return Text();
}

} // namespace

bool CAndroidGatewaySettings::Take(const Text& key, const Text& value, const Text& where, bool* ok,
                                   Text* error) {
    *ok = true;
    if (key == u"gateway-url") {
        url = QUrl();
        m_urlError = CheckUrl(value, &url);
    } else if (key == u"gateway-user") {
        user = value;
        if (user.isEmpty() || user.contains(u':')) {
            *error = QStringLiteral("%1: gateway-user wants a user name without ':'").arg(where);
            *ok = false;
        }
    } else if (key == u"gateway-password-file") {
        passwordFile = value;
    } else if (key == u"gateway-sim") {
        if (!ParseRange(value, 1, 3, &sim)) {
            *error = QStringLiteral("%1: gateway-sim wants 1, 2 or 3").arg(where);
            *ok = false;
        }
    } else if (key == u"gateway-device") {
        device = value;
    } else if (key == u"gateway-ca-file") {
        caFile = value;
    } else if (key == u"gateway-timeout") {
        if (!ParseRange(value, 1, 600, &timeoutSeconds)) {
            *error = QStringLiteral("%1: gateway-timeout wants seconds from 1 to 600").arg(where);
            *ok = false;
        }
    } else if (key == u"gateway-password") {
        *error = QStringLiteral("%1: a password is never kept in tmail.conf; put it in a file of "
                                "mode 0600 named by gateway-password-file")
                     .arg(where);
        *ok = false;
    } else {
        return false;
    }
    if (*ok && key == u"gateway-url" && !m_urlError.isEmpty())
        m_urlError = QStringLiteral("%1: %2").arg(where, m_urlError);
    return true;
}

bool CAndroidGatewaySettings::Complete(const Text& origin, Text* error) const {
    if (!m_urlError.isEmpty()) {
        *error = m_urlError;
        return false;
    }
    if (url.isEmpty()) {
        *error = QStringLiteral("%1: transport android-gateway needs gateway-url").arg(origin);
        return false;
    }
    if (passwordFile.isEmpty()) {
        *error = QStringLiteral("%1: transport android-gateway needs gateway-password-file, a "
                                "file of mode 0600 with the password the app shows")
                     .arg(origin);
        return false;
    }
    return true;
}

Text CAndroidGatewaySettings::Where() const {
    return QStringLiteral("%1, user %2").arg(url.toDisplayString(), ShownText(user, 60));
}

bool CAndroidGatewaySettings::IsLocal() const {
    return IsNearbyHost(url.host());
}
