#include "send/outbox_writer.h"

#include "platform/messaging/store/sqlite_messaging.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {

constexpr char16_t kMessageClass[] = u"IPM.SMStext";
constexpr std::int32_t kMessageSize = 1024;

bool FitsOneMessage(const Text& text) {
    return text.size() <= kMaxSmsText && !text.contains(QChar(u'\0'));
}

// Walks the table of stores and opens each one in turn, because the name is read from the store
// itself. A store that doesn't match is released at the end of its round. An error on any row ends
// the search, even if a later row would have matched.
HRESULT FindSmsStore(IMsgSession& session, std::unique_ptr<IMsgStore>* found) {
    std::unique_ptr<IStoreTable> table;
    HRESULT hr = session.GetMsgStoresTable(MAPI_UNICODE, &table);
    if (FAILED(hr))
        return hr;
    for (;;) {
        bool gotRow = false;
        EntryId storeId;
        hr = table->QueryRow(&gotRow, &storeId);
        if (FAILED(hr))
            return hr;
        // No row without an error means the table is exhausted.
        if (!gotRow)
            return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        std::unique_ptr<IMsgStore> store;
        hr = session.OpenMsgStore(storeId, 0, &store);
        if (FAILED(hr))
            return hr;
        PropData name;
        hr = store->GetProps(PR_DISPLAY_NAME_W, MAPI_UNICODE, &name);
        if (FAILED(hr))
            return hr;
        if (name.text.compare(QStringLiteral("SMS"), Qt::CaseInsensitive) == 0) {
            *found = std::move(store);
            return S_OK;
        }
    }
}

HRESULT OpenOutbox(IMsgStore& store, std::unique_ptr<IMsgFolder>* folder) {
    PropData outbox;
    const HRESULT hr = store.GetProps(PR_STORE_OUTBOX_ENTRYID, MAPI_UNICODE, &outbox);
    if (FAILED(hr))
        return hr;
    // The outbox is opened for modification because a message is created in it next.
    return store.OpenEntry(outbox.bytes, MAPI_MODIFY, folder);
}

HRESULT WriteAndSubmit(IMsgSession& session, const RecipientList& recipients, const Text& text,
                       bool deliveryReport, std::int64_t sendAt) {
    std::unique_ptr<IMsgStore> store;
    HRESULT hr = FindSmsStore(session, &store);
    if (FAILED(hr))
        return hr;
    std::unique_ptr<IMsgFolder> folder;
    hr = OpenOutbox(*store, &folder);
    if (FAILED(hr))
        return hr;
    std::unique_ptr<IMessage> message;
    hr = folder->CreateMessage(0, &message);
    if (SUCCEEDED(hr))
        hr = message->ModifyRecipients(MODRECIP_ADD, recipients.List());
    if (SUCCEEDED(hr)) {
        PropValue props[8] = {};
        props[0].ulPropTag = PR_SUBJECT_W;
        props[0].Value.lpszW = reinterpret_cast<const char16_t*>(text.utf16());
        props[1].ulPropTag = PR_MSG_STATUS;
        props[1].Value.l = MSGSTATUS_RECTYPE_SMS;
        props[2].ulPropTag = PR_MESSAGE_FLAGS;
        props[2].Value.l = MSGFLAG_UNSENT;
        props[3].ulPropTag = PR_MESSAGE_CLASS_W;
        props[3].Value.lpszW = kMessageClass;
        props[4].ulPropTag = PR_MESSAGE_SIZE;
        props[4].Value.l = kMessageSize;
        props[5].ulPropTag = PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED;
        props[5].Value.b = deliveryReport ? 1 : 0;
        props[6].ulPropTag = PR_PROOF_OF_DELIVERY_REQUESTED;
        props[6].Value.b = deliveryReport ? 1 : 0;
        props[7].ulPropTag = PR_DEFERRED_SEND_TIME;
        props[7].Value.li = sendAt;
        hr = message->SetProps(sendAt > 0 ? 8 : 7, props);
    }
    if (SUCCEEDED(hr))
        hr = message->SubmitMessage(0);
    // Unsubmitted, the message is dropped with its object.
    message.reset();
    store.reset();
    folder.reset();
    return hr;
}

} // namespace

HRESULT SendSmsToOutbox(IMessaging& messaging, const RecipientList& recipients, const Text& text,
                        bool deliveryReport, std::int64_t sendAt) {
    // The store reads the text up to its first zero unit: a text with one would go out cut.
    if (!FitsOneMessage(text))
        return E_INVALIDARG;
    for (std::uint32_t i = 0; i < recipients.Count(); ++i)
        if (const char16_t* own = recipients.OwnText(i);
            own && !FitsOneMessage(Text::fromUtf16(own)))
            return E_INVALIDARG;
    HRESULT hr = messaging.Initialize();
    if (FAILED(hr))
        return hr;
    std::unique_ptr<IMsgSession> session;
    hr = messaging.Logon(&session);
    if (FAILED(hr)) {
        messaging.Uninitialize();
        return hr;
    }
    const HRESULT result = WriteAndSubmit(*session, recipients, text, deliveryReport, sendAt);
    session->Logoff();
    session.reset();
    messaging.Uninitialize();
    return result;
}

HRESULT SendSmsToOutbox(const RecipientList& recipients, const Text& text, bool deliveryReport,
                        std::int64_t sendAt) {
    CSqliteMessaging messaging;
    return SendSmsToOutbox(messaging, recipients, text, deliveryReport, sendAt);
}
