#pragma once

#include "platform/os/text.h"
#include "platform/pim/pim_types.h"

#include <QStringList>

#include <vector>

class QTextStream;
class CContactsDb;
class IContactGroupWriter;

// The velotext-contacts command: imports, lists, shows, adds, deletes and exports the
// device's contacts.
class CContactsTool {
public:
    // groups carries out import --group; without it the option is refused.
    explicit CContactsTool(IContactGroupWriter* groups = nullptr) : m_groups(groups) {}

    // Returns the exit code: 0 done, 1 failed, 2 wrong use.
    int Run(const QStringList& args, QTextStream& out, QTextStream& err);

private:
    int OnImport(const QStringList& args);
    // Puts the imported contacts into the group; the exit code.
    int IntoGroup(CContactsDb& db, const Text& group, const std::vector<CEOID>& oids);
    int OnList();
    int OnShow(const QStringList& args);
    int OnDelete(const QStringList& args);
    int OnAdd(const QStringList& args);
    int OnExport(const QStringList& args);
    int Usage(const Text& problem);
    // Only the commands that store contacts make a missing database.
    bool OpenDb(CContactsDb* db, bool create);
    int Failed(const Text& message);

    IContactGroupWriter* m_groups = nullptr;
    QTextStream* m_out = nullptr;
    QTextStream* m_err = nullptr;
};
