#pragma once

#include "contacts/import_group_writer.h"
#include "device_fixture.h"
#include "platform/pim/contacts_tool.h"

#include <QTextStream>

#include <vector>

// Runs velotext-contacts in the test's device folder, as the program does.
class ContactsToolTest : public DeviceTest {
protected:
    int Run(const QStringList& args) {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        CImportGroupWriter groups;
        CContactsTool tool(&groups);
        const int code = tool.Run(args, o, e);
        o.flush();
        e.flush();
        return code;
    }
    std::vector<CContactSummary> List() {
        CContactsDb db;
        EXPECT_EQ(db.Open(), S_OK);
        std::vector<CContactSummary> rows;
        EXPECT_EQ(db.ListContacts(&rows), S_OK);
        return rows;
    }
    Text out, err;
};
