#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"

#include <QStringList>

class CContactsDb;

// Imports vCard files into db in one transaction; a db that is not open is the device's
// contacts database, opened (and made when missing) once every file has been read. A file that is
// no vCard at all, or that cannot be read, refuses the import and nothing is stored; error then
// says why, naming the file and line ("cards.vcf:12: expected BEGIN:VCARD: not a vCard file").
// Values and cards that could not be read are left out of an import that goes ahead: each is one
// line of warnings ("cards.vcf:40: bad quoted-printable sequence ...") and counted in result.
HRESULT ImportVCardFiles(CContactsDb& db, const QStringList& files, CImportResult* result,
                         Text* error, QStringList* warnings = nullptr);

// The one-line account of an import: "Imported 3 contacts: 2 new, 1 updated, 0 unchanged",
// followed by what was left out when anything was.
Text ImportSummary(const CImportResult& result);
