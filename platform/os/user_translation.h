#pragma once

#include "platform/os/text.h"

#include <QStringList>
#include <QTranslator>

// The programs' texts in the user's language, installed while the object lives: the
// translation that fits LANGUAGE and LC_ALL, LC_MESSAGES or LANG, as gettext picks them;
// English for the C locale, no locale, or a language without a translation.
class CUserTranslation {
public:
    CUserTranslation();
    ~CUserTranslation();
    CUserTranslation(const CUserTranslation&) = delete;
    CUserTranslation& operator=(const CUserTranslation&) = delete;

    // The translation in use ("de"), empty for English.
    const Text& Language() const { return m_language; }

    // $VELOTEXT_TRANSLATIONS_DIR, else share/velotext/translations beside the program's bin.
    static Text Folder();
    // The languages asked for, the most wanted first ("de_DE", "fr"); empty for the C locale.
    static QStringList WantedLanguages();

private:
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownInstalled = false;
    bool m_qtInstalled = false;
    Text m_language;
};
