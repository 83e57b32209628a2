#pragma once

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

#include <ctime>

// The process in a time zone (TZ) and a locale of the test's choice, as a user's session has
// them, until the scope ends.
class CTimeZoneScope {
public:
    CTimeZoneScope(const char* zone, const QLocale& locale) : m_zone(qgetenv("TZ")) {
        qputenv("TZ", zone);
        ::tzset();
        QLocale::setDefault(locale);
    }
    ~CTimeZoneScope() {
        QLocale::setDefault(QLocale::system());
        if (m_zone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        ::tzset();
    }
    CTimeZoneScope(const CTimeZoneScope&) = delete;
    CTimeZoneScope& operator=(const CTimeZoneScope&) = delete;

private:
    QByteArray m_zone;
};
