#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"

#include <QStringList>

class CContactsDb;

// Imports vCard files into db, all of them or nothing. On failure error says why, naming the
// file and line ("cards.vcf:12: bad quoted-printable sequence \"=G1\"").
HRESULT ImportVCardFiles(CContactsDb& db, const QStringList& files, CImportResult* result,
                         Text* error);
