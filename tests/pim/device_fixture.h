#pragma once

#include "contacts/contact_access.h"
#include "platform/pim/contact_chooser.h"
#include "platform/pim/contacts_db.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Every test gets a device folder of its own and a contact service not yet started.
class DeviceTest : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Only the path is chosen here; the fixture itself does not create the folder.
        m_device = m_dir.path() + QStringLiteral("/device");
        qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(m_device));
        ResetContactAppForTesting();
    }
    // The second reset runs while the variable still names this test's folder; m_dir removes the
    // files later, when the fixture is destroyed.
    void TearDown() override {
        ResetContactAppForTesting();
        qunsetenv("VELOTEXT_DEVICE_DIR");
    }

    Text DbPath() const { return m_device + QStringLiteral("/contacts.db"); }
    Text TempFile(const char* name) const { return m_dir.path() + u'/' + QLatin1String(name); }

    static void WriteFile(const Text& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
    // A file that cannot be opened and an empty one both give an empty array.
    static QByteArray ReadAll(const Text& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Adds a contact through the database, as the tool or an import would.
    CEOID Add(const Text& name, const QStringList& numbers) {
        CContactsDb db;
        EXPECT_EQ(db.Open(), S_OK) << db.LastError().toStdString();
        CContactCard card;
        card.name = name;
        for (const Text& n : numbers)
            card.phones.push_back({n, {QStringLiteral("cell")}, {}});
        CEOID oid = 0;
        EXPECT_EQ(db.AddContact(card, &oid), S_OK) << db.LastError().toStdString();
        return oid;
    }
    std::vector<CPhoneNumber> Numbers(CEOID oid) {
        CContactsDb db;
        EXPECT_EQ(db.Open(), S_OK);
        std::vector<CPhoneNumber> numbers;
        EXPECT_EQ(db.ReadNumbers(oid, &numbers), S_OK);
        return numbers;
    }

    QTemporaryDir m_dir;
    Text m_device;
};

// Answers the chooser as a user would: picks one number of one contact (the name shown is
// the stored one unless told otherwise), or cancels.
class ScriptedChooser : public IContactChooser {
public:
    HRESULT Choose(const CContactChooserRequest& request, CContactChoice* choice) override {
        // Counted and recorded before the cancel check, so a cancelled call can be examined too.
        ++calls;
        lastRequest = request;
        if (cancel)
            return HRESULT_FROM_WIN32(ERROR_CANCELLED);
        CContactsDb db;
        if (FAILED(db.Open()))
            return E_FAIL;
        CContact contact;
        if (FAILED(db.ReadContact(oid, &contact)))
            return E_FAIL;
        for (const CPhoneNumber& p : contact.phones) {
            if (p.propid == propid) {
                choice->oid = oid;
                choice->propid = propid;
                // The test is for null, not empty: a non-null empty shownName is handed over as an
                // empty name.
                choice->name = shownName.isNull() ? contact.name : shownName;
                choice->value = p.number;
                return S_OK;
            }
        }
        return E_FAIL;
    }

    bool cancel = false;
    CEOID oid = 0;
    CEPROPID propid = 0;
    Text shownName;
    int calls = 0;
    CContactChooserRequest lastRequest;
};
