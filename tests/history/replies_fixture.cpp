#include "tests/history/replies_fixture.h"

#include <QDir>

void RepliesTest::SetUp() {
    HistoryTest::SetUp();
    m_spool = std::make_unique<CReplySpool>(DeviceDir() + QStringLiteral("/../spool"));
    ASSERT_EQ(m_contacts.Open(), S_OK);
}

void RepliesTest::TearDown() {
    m_contacts.Close();
    m_spool.reset();
    HistoryTest::TearDown();
}

std::int64_t RepliesTest::Send(const Text& text, const Recipients& recipients) {
    const std::int64_t id = Queue(text, recipients);
    m_store.Db().Close();
    // Handed into the spool's outbox; no daemon confirms them here.
    EXPECT_EQ(m_spool->RunTmail(), 6) << m_spool->Output().toStdString();
    return id;
}

void RepliesTest::Replies(const std::vector<std::pair<Text, Text>>& fromAndText) {
    for (const auto& [from, text] : fromAndText)
        m_spool->PlaceReply(from, text);
    m_store.Db().Close();
    EXPECT_EQ(m_spool->RunTmail({QStringLiteral("--receive")}), 0)
        << m_spool->Output().toStdString();
}

ContactRef RepliesTest::AddContact(const Text& name, const Text& number) {
    CContactCard card;
    card.name = name;
    card.phones.push_back({number, {QStringLiteral("cell")}, {}});
    CEOID oid = 0;
    EXPECT_EQ(m_contacts.AddContact(card, &oid), S_OK);
    std::vector<CPhoneNumber> numbers;
    EXPECT_EQ(m_contacts.ReadNumbers(oid, &numbers), S_OK);
    return {oid, numbers.empty() ? 0 : numbers.front().propid};
}

std::vector<OptOutRecord> RepliesTest::OptedOut() {
    CMessagesDb db;
    std::vector<OptOutRecord> numbers;
    EXPECT_EQ(db.OpenReadOnly(StorePath()), S_OK);
    EXPECT_EQ(db.OptedOut(&numbers), S_OK);
    return numbers;
}
