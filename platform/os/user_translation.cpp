#include "platform/os/user_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {

// "de_DE.UTF-8@euro" -> "de_DE".
Text LanguageOf(const QByteArray& value) {
    Text name = QString::fromLocal8Bit(value);
    for (const QChar cut : {QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype at = name.indexOf(cut);
        if (at >= 0)
            name.truncate(at);
    }
    return name.trimmed();
}

} // namespace

QStringList CUserTranslation::WantedLanguages() {
    QByteArray locale = qgetenv("LC_ALL");
    if (locale.isEmpty())
        locale = qgetenv("LC_MESSAGES");
    if (locale.isEmpty())
        locale = qgetenv("LANG");
    const Text localeLanguage = LanguageOf(locale);
    // As with gettext, the C locale means the programs' own texts, whatever LANGUAGE says.
    if (localeLanguage.isEmpty() || localeLanguage == u"C" || localeLanguage == u"POSIX")
        return {};
    QStringList wanted;
    for (const QByteArray& entry : qgetenv("LANGUAGE").split(':')) {
        const Text language = LanguageOf(entry);
        if (!language.isEmpty())
            wanted << language;
    }
    wanted << localeLanguage;
    return wanted;
}

Text CUserTranslation::Folder() {
    const Text set = qEnvironmentVariable("VELOTEXT_TRANSLATIONS_DIR");
    if (!set.isEmpty())
        return set;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/velotext/translations"));
}

CUserTranslation::CUserTranslation() {
    const Text folder = Folder();
    for (const Text& language : WantedLanguages()) {
        // English is the programs' own language: wanted before another, it is what they show.
        if (language == u"en" || language.startsWith(u"en_"))
            return;
        // "velotext_de_DE" falls back to velotext_de.qm by itself.
        if (m_own.load(QStringLiteral("velotext_") + language, folder)) {
            m_language =
                QFileInfo(m_own.filePath()).completeBaseName().mid(int(sizeof "velotext_") - 1);
            break;
        }
    }
    if (m_language.isEmpty())
        return;
    m_ownInstalled = QCoreApplication::installTranslator(&m_own);
    // Qt's own texts (the edit fields' context menu), where the system has them.
    if (m_qt.load(QStringLiteral("qtbase_") + m_language,
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
}

CUserTranslation::~CUserTranslation() {
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_ownInstalled)
        QCoreApplication::removeTranslator(&m_own);
}
