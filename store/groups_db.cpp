#include "store/groups_db.h"

namespace {

// String 140 of the catalogue: the name of the composer's own group.
const char16_t kRecipientsName[] = u"Recipients";

} // namespace

CGroupsDb::CGroupsDb() : CTextRecordsDb(QStringLiteral("Groups"), kRecordSize, kRecipientsName) {}

CGroupsDb::~CGroupsDb() = default;
