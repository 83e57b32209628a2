#include "store/drafts_db.h"

namespace {

// String 141 of the catalogue: the current message at the very first start.
const char16_t kFirstMessage[] = u"Good day to you!";

} // namespace

CDraftsDb::CDraftsDb() : CTextRecordsDb(QStringLiteral("Drafts"), kRecordSize, kFirstMessage) {}

CDraftsDb::~CDraftsDb() = default;
