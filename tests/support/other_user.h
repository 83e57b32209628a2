#pragma once

#include <QProcess>
#include <QThread>

#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

// A second local user, for tests of what another user can and cannot do to this one's
// program. Made when missing, which needs root; without root there is none and `whyNot`
// says so.
struct OtherUser {
    uid_t uid;
    gid_t gid;
};

inline std::optional<OtherUser> SecondLocalUser(std::string* whyNot) {
    constexpr char kName[] = "velotext-other";
    if (::geteuid() != 0) {
        *whyNot = "a second local user can only be made by root; run the tests as root for these";
        return std::nullopt;
    }
    // Tests in parallel may try at once; the user database is locked while one adds it.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (const passwd* entry = ::getpwnam(kName))
            return OtherUser{entry->pw_uid, entry->pw_gid};
        QProcess::execute(QStringLiteral("useradd"),
                          {QStringLiteral("--system"), QStringLiteral("--user-group"),
                           QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
                           QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                           QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(kName)});
        if (const passwd* entry = ::getpwnam(kName))
            return OtherUser{entry->pw_uid, entry->pw_gid};
        QThread::msleep(100);
    }
    *whyNot = "useradd could not make the user velotext-other";
    return std::nullopt;
}

// Names the second local user `other` in a test, or skips the test saying why there is none.
#define REQUIRE_SECOND_LOCAL_USER(other)                                                           \
    std::string other##WhyNot;                                                                     \
    const auto other = SecondLocalUser(&other##WhyNot);                                            \
    if (!other)                                                                                    \
    GTEST_SKIP() << other##WhyNot
