#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"

#include <QStringList>

#include <vector>

class CContactsDb;

// Imports contacts files into db in one transaction: vCard files (a .vcf or .vcard file, or
// one that begins with BEGIN:VCARD) and CSV files (every other file: see ReadCsvContacts). A db
// that is not open is the device's contacts database, opened (and made when missing) once
// every file has been read. A file that cannot be read, that is no vCard although it says
// so, or whose quoting is broken refuses the import and nothing is stored; a CSV file without
// a header naming its columns refuses it with HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED). error
// then says why, naming the file and line ("cards.vcf:12: expected BEGIN:VCARD: not a vCard
// file"). Values and cards that could not be read, and CSV rows without a number, are left
// out of an import that goes ahead: each vCard one is a line of warnings, and all are counted
// in result. oids, when given, gets the object id each imported contact has, in the order of
// the files, without repeats.
HRESULT ImportContactFiles(CContactsDb& db, const QStringList& files, CImportResult* result,
                           Text* error, QStringList* warnings = nullptr,
                           std::vector<CEOID>* oids = nullptr);

// The account of an import: "Imported 3 contacts: 2 new, 1 updated, 0 unchanged", followed
// by what was left out when anything was, with the first places of rows skipped.
Text ImportSummary(const CImportResult& result);
