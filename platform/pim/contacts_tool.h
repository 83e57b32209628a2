#pragma once

#include "platform/os/text.h"

#include <QStringList>

class QTextStream;
class CContactsDb;

// The velotext-contacts command: imports, lists, shows, adds, deletes and exports the
// device's contacts.
class CContactsTool {
public:
    // Returns the exit code: 0 done, 1 failed, 2 wrong use.
    int Run(const QStringList& args, QTextStream& out, QTextStream& err);

private:
    int OnImport(const QStringList& files);
    int OnList();
    int OnShow(const QStringList& args);
    int OnDelete(const QStringList& args);
    int OnAdd(const QStringList& args);
    int OnExport(const QStringList& args);
    int Usage(const Text& problem);
    // Only the commands that store contacts make a missing database.
    bool OpenDb(CContactsDb* db, bool create);
    int Failed(const Text& message);

    QTextStream* m_out = nullptr;
    QTextStream* m_err = nullptr;
};
