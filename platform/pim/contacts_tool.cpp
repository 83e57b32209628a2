#include "platform/pim/contacts_tool.h"

#include "platform/pim/contacts_db.h"
#include "platform/pim/vcard_import.h"
#include "platform/pim/vcard_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

const char* const kHelp = QT_TRANSLATE_NOOP(
    "velotext-contacts",
    "Usage: velotext-contacts COMMAND [ARGUMENT...]\n"
    "Keeps the device's contacts (contacts.db in the device folder: $VELOTEXT_DEVICE_DIR,\n"
    "else $XDG_DATA_HOME/velotext-device).\n"
    "\n"
    "Commands:\n"
    "  import FILE...        add the contacts of vCard files (2.1, 3.0, 4.0); a card whose\n"
    "                        UID is known updates that contact. A file that is no vCard\n"
    "                        stops the import; unreadable values and cards are left out\n"
    "                        and named. Makes contacts.db when there is none.\n"
    "  list                  every contact: object id, name, number of phone numbers\n"
    "  show ID               one contact with its numbers and their property ids\n"
    "  add NAME NUMBER...    a new contact with these phone numbers (makes contacts.db\n"
    "                        when there is none)\n"
    "  delete ID...          delete contacts\n"
    "  export FILE           write every contact to a vCard 3.0 file (- for standard output)\n"
    "  --help                this text\n"
    "  --version             the version\n");

bool ParseOid(const Text& text, CEOID* oid) {
    bool ok = false;
    // Decimal only, as list and show print them: 010 is ten.
    const qulonglong value = text.trimmed().toULongLong(&ok, 10);
    if (!ok || value == 0 || value > 0xFFFFFFFFull)
        return false;
    *oid = static_cast<CEOID>(value);
    return true;
}

Text Hex(std::uint32_t value) {
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
}

} // namespace

int CContactsTool::Run(const QStringList& args, QTextStream& out, QTextStream& err) {
    m_out = &out;
    m_err = &err;
    if (args.isEmpty())
        return Usage(QCoreApplication::translate("velotext-contacts", "no command given"));
    const Text command = args.front();
    const QStringList rest = args.mid(1);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        out << QCoreApplication::translate("velotext-contacts", kHelp);
        return 0;
    }
    if (command == QLatin1String("import"))
        return rest.isEmpty()
                   ? Usage(QCoreApplication::translate("velotext-contacts", "import needs a file"))
                   : OnImport(rest);
    if (command == QLatin1String("list"))
        return rest.isEmpty() ? OnList()
                              : Usage(QCoreApplication::translate("velotext-contacts",
                                                                  "list takes no arguments"));
    if (command == QLatin1String("show"))
        return OnShow(rest);
    if (command == QLatin1String("delete"))
        return OnDelete(rest);
    if (command == QLatin1String("add"))
        return OnAdd(rest);
    if (command == QLatin1String("export"))
        return OnExport(rest);
    return Usage(
        QCoreApplication::translate("velotext-contacts", "unknown command \"%1\"").arg(command));
}

int CContactsTool::Usage(const Text& problem) {
    *m_err << "velotext-contacts: " << problem << "\n\n"
           << QCoreApplication::translate("velotext-contacts", kHelp);
    return 2;
}

int CContactsTool::Failed(const Text& message) {
    *m_err << "velotext-contacts: " << message << "\n";
    return 1;
}

bool CContactsTool::OpenDb(CContactsDb* db, bool create) {
    if (SUCCEEDED(create ? db->Open() : db->OpenExisting()))
        return true;
    const Text path = CContactsDb::DefaultPath();
    Failed(db->LastError() + (path.isEmpty() || !QFile::exists(path)
                                  ? Text()
                                  : QCoreApplication::translate("velotext-contacts",
                                                                "; the file was left as it is")));
    return false;
}

int CContactsTool::OnImport(const QStringList& files) {
    CContactsDb db;
    CImportResult result;
    Text error;
    QStringList warnings;
    if (FAILED(ImportVCardFiles(db, files, &result, &error, &warnings)))
        return Failed(error +
                      QCoreApplication::translate("velotext-contacts", "; nothing was imported"));
    for (const Text& warning : warnings)
        *m_err << "velotext-contacts: " << warning << '\n';
    *m_out << ImportSummary(result) << '\n';
    return 0;
}

int CContactsTool::OnList() {
    CContactsDb db;
    if (!OpenDb(&db, false))
        return 1;
    std::vector<CContactSummary> rows;
    if (FAILED(db.ListContacts(&rows)))
        return Failed(db.LastError());
    for (const CContactSummary& row : rows)
        *m_out << row.oid << '\t' << row.name << '\t' << row.phoneCount
               << (row.phoneCount == 1 ? " number\n" : " numbers\n");
    return 0;
}

int CContactsTool::OnShow(const QStringList& args) {
    CEOID oid = 0;
    if (args.size() != 1 || !ParseOid(args.front(), &oid))
        return Usage(QCoreApplication::translate("velotext-contacts", "show needs one contact id"));
    CContactsDb db;
    if (!OpenDb(&db, false))
        return 1;
    CContact contact;
    const HRESULT hr = db.ReadContact(oid, &contact);
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND))
        return Failed(
            QCoreApplication::translate("velotext-contacts", "there is no contact %1").arg(oid));
    if (FAILED(hr))
        return Failed(db.LastError());
    *m_out << "Contact " << oid << "\nName: " << contact.name << '\n';
    if (!contact.uid.isEmpty())
        *m_out << "UID: " << contact.uid << '\n';
    for (const CPhoneNumber& p : contact.phones)
        *m_out << Hex(p.propid) << '\t' << p.label << '\t' << p.number << '\n';
    return 0;
}

int CContactsTool::OnDelete(const QStringList& args) {
    std::vector<CEOID> oids;
    for (const Text& arg : args) {
        CEOID oid = 0;
        if (!ParseOid(arg, &oid))
            return Usage(
                QCoreApplication::translate("velotext-contacts", "\"%1\" is not a contact id")
                    .arg(arg));
        oids.push_back(oid);
    }
    if (oids.empty())
        return Usage(QCoreApplication::translate("velotext-contacts", "delete needs a contact id"));
    CContactsDb db;
    if (!OpenDb(&db, false))
        return 1;
    int status = 0;
    for (const CEOID oid : oids) {
        const HRESULT hr = db.DeleteContact(oid);
        if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND))
            status =
                Failed(QCoreApplication::translate("velotext-contacts", "there is no contact %1")
                           .arg(oid));
        else if (FAILED(hr))
            return Failed(db.LastError());
        else
            *m_out
                << QCoreApplication::translate("velotext-contacts", "Deleted contact %1").arg(oid)
                << '\n';
    }
    return status;
}

int CContactsTool::OnAdd(const QStringList& args) {
    if (args.size() < 2 || args.front().trimmed().isEmpty())
        return Usage(QCoreApplication::translate("velotext-contacts",
                                                 "add needs a name and at least one number"));
    CContactCard card;
    card.name = args.front();
    for (const Text& number : args.mid(1)) {
        if (number.trimmed().isEmpty())
            return Usage(
                QCoreApplication::translate("velotext-contacts", "a number may not be empty"));
        CCardPhone phone;
        phone.number = number;
        phone.types = {QStringLiteral("cell")};
        card.phones.push_back(phone);
    }
    CContactsDb db;
    if (!OpenDb(&db, true))
        return 1;
    CEOID oid = 0;
    if (FAILED(db.AddContact(card, &oid)))
        return Failed(db.LastError());
    *m_out << QCoreApplication::translate("velotext-contacts", "Added contact %1").arg(oid) << '\n';
    return 0;
}

int CContactsTool::OnExport(const QStringList& args) {
    if (args.size() != 1)
        return Usage(QCoreApplication::translate("velotext-contacts", "export needs one file"));
    CContactsDb db;
    if (!OpenDb(&db, false))
        return 1;
    std::vector<CContactSummary> rows;
    if (FAILED(db.ListContacts(&rows)))
        return Failed(db.LastError());
    std::vector<CContact> contacts;
    contacts.reserve(rows.size());
    for (const CContactSummary& row : rows) {
        CContact c;
        if (FAILED(db.ReadContact(row.oid, &c)))
            return Failed(db.LastError());
        contacts.push_back(std::move(c));
    }
    const QByteArray data = CVCardWriter::Write(contacts);
    const Text file = args.front();
    if (file == QLatin1String("-")) {
        m_out->flush();
        QFile stdoutFile;
        if (!stdoutFile.open(stdout, QIODevice::WriteOnly) || stdoutFile.write(data) != data.size())
            return Failed(QCoreApplication::translate("velotext-contacts",
                                                      "cannot write to standard output"));
        return 0;
    }
    QSaveFile save(file);
    // Contacts are personal: the file is for its owner only.
    if (!save.open(QIODevice::WriteOnly))
        return Failed(QStringLiteral("%1: %2").arg(file, save.errorString()));
    save.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (save.write(data) != data.size() || !save.commit())
        return Failed(QStringLiteral("%1: %2").arg(file, save.errorString()));
    *m_out << QCoreApplication::translate("velotext-contacts", "Exported %1 contacts to %2")
                  .arg(contacts.size())
                  .arg(file)
           << '\n';
    return 0;
}
