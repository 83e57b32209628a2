#pragma once

#include <string>

// The SQL that takes a messages.db of the newest version back to `version` as that version
// made it, so that a test can hand a program a store of an older one.
inline std::string StoreBackTo(int version) {
    std::string sql;
    if (version < 6)
        sql += "DROP TABLE kept_counts; DROP TABLE recipient_counts; DROP TABLE reply_counts;"
               "DROP TABLE answer_counts; DROP TRIGGER listed_added; DROP TRIGGER listed_removed;"
               "DROP TRIGGER listed_changed; DROP TRIGGER recipient_added;"
               "DROP TRIGGER recipient_removed; DROP TRIGGER recipient_changed;"
               "DROP TRIGGER reply_added; DROP TRIGGER reply_removed;"
               "DROP INDEX replies_by_position;";
    if (version < 5)
        sql += "ALTER TABLE messages DROP COLUMN send_at; ALTER TABLE recipients DROP COLUMN held;";
    if (version < 4)
        sql += "ALTER TABLE recipients DROP COLUMN own_text;";
    if (version < 3)
        sql += "DROP TABLE replies; DROP TABLE opt_outs; DROP TABLE reply_cursors;"
               "DROP INDEX recipients_by_number; ALTER TABLE recipients DROP COLUMN handed_at;"
               "ALTER TABLE recipients DROP COLUMN number_key;";
    if (version < 2)
        sql += "ALTER TABLE recipients DROP COLUMN transport_ref;"
               "UPDATE recipients SET status = 'pending';";
    return sql + "UPDATE meta SET value = " + std::to_string(version) +
           " WHERE key = 'schema_version'";
}
