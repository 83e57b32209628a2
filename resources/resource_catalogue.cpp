#include "resources/resource_catalogue.h"

#include "resources/ids.h"
#include "resources/svg_icon_engine.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>

static void InitIconResources() {
    // The drawings live in a static library, whose resource initialiser the linker may drop.
    Q_INIT_RESOURCE(icons);
}

namespace {

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kList =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_ALIGNLEFT;
constexpr std::uint32_t kSortedList = kList | LVS_SORTASCENDING;

ControlTemplate Control(int id, const char* className, const Text& text, int x, int y, int cx,
                        int cy, std::uint32_t style) {
    ControlTemplate control;
    control.id = id;
    control.className = QString::fromLatin1(className);
    control.text = text;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.style = kChild | style;
    return control;
}

ControlTemplate IconControl(int iconId, int x, int y, int cx, int cy) {
    ControlTemplate control = Control(IDC_STATIC, WC_STATIC, Text(), x, y, cx, cy, SS_ICON);
    control.iconId = iconId;
    return control;
}

DialogTemplate MakeDialog(int id, const char* caption, int cx, int cy, int fontSize,
                          std::uint32_t style, std::vector<ControlTemplate> controls) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = QString::fromLatin1(caption);
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.fontSize = fontSize;
    dialog.style = style;
    dialog.controls = std::move(controls);
    return dialog;
}

MenuItemTemplate Item(int command, const char* text) {
    return {command, QString::fromUtf8(text), {}};
}

MenuItemTemplate Separator() {
    return {};
}

MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
    return {0, QString::fromLatin1(text), std::move(items)};
}

MenuBarTemplate Bar(int id, MenuBarButtonTemplate left, MenuBarButtonTemplate right) {
    // Each bar names the menu resource of its own number, which may not exist.
    return {id, id, {left, right}};
}

} // namespace

CResourceCatalogue::CResourceCatalogue() {
    InitIconResources();

    m_strings = {
        {IDS_APP_NAME, QStringLiteral("Velotext")},
        {IDS_MESSAGE, QStringLiteral("Message")},
        {IDS_GROUPS, QStringLiteral("Groups")},
        {IDS_DRAFTS, QStringLiteral("Drafts")},
        {IDS_HISTORY, QStringLiteral("History")},
        {IDS_MEMBERS_OF_GROUP, QStringLiteral("Members of group: %s")},
        {IDS_RECIPIENTS, QStringLiteral("Recipients")},
        {IDS_DEFAULT_DRAFT, QStringLiteral("Good day to you!")},
        {IDS_STATUS_SENDING, QStringLiteral("Sending...")},
        {IDS_STATUS_DONE, QStringLiteral("Done")},
        {IDS_STATUS_FAILED, QStringLiteral("Failed")},
        {IDS_CONFIRM_DELETE_GROUP,
         QStringLiteral("Are you sure you want to delete this group and all its members?")},
        {IDS_CONFIRM_CLEAR, QStringLiteral("Are you sure you want to clear?")},
        {IDS_ASK_DELIVERY_NOTIFICATION,
         QStringLiteral("Do you want to receive delivery notification?\r\n\r\nNote: Delivery "
                        "notification is 1 SMS per recepient.")},
        {IDS_SELECT_CONTACT, QStringLiteral("Please select a contact")},
        {IDS_SEND_NOT_STORED, QStringLiteral("Nothing was sent: the message could not be stored.")},
        {IDS_SEND_RECIPIENTS_UNREADABLE,
         QStringLiteral("Nothing was sent: the recipients could not be read.")},
        {IDS_SEND_NO_RECIPIENT,
         QStringLiteral("Nothing was sent: no recipient could be read from the contacts.")},
        {IDS_SEND_STORE_BUSY,
         QStringLiteral("Nothing was sent: another program is using the message store.")},
        {IDS_SEND_DISK_FULL, QStringLiteral("Nothing was sent: the disk is full.")},
        {IDS_SEND_STORE_UNUSABLE,
         QStringLiteral("Nothing was sent: the message store cannot be used.")},
        {IDS_DRAFTS_NOT_READ, QStringLiteral("The drafts could not be read: %s")},
        {IDS_DRAFT_NOT_SAVED, QStringLiteral("The draft could not be saved: %s")},
        {IDS_DRAFT_NOT_DELETED, QStringLiteral("The draft could not be deleted: %s")},
        {IDS_GROUPS_NOT_READ, QStringLiteral("The groups could not be read: %s")},
        {IDS_GROUP_NOT_SAVED, QStringLiteral("The group could not be saved: %s")},
        {IDS_GROUP_NOT_DELETED, QStringLiteral("The group could not be deleted: %s")},
        {IDS_MEMBERS_NOT_READ, QStringLiteral("The members could not be read: %s")},
        {IDS_MEMBERS_NOT_SAVED, QStringLiteral("The members could not be saved: %s")},
        {IDS_MEMBERS_NOT_DELETED, QStringLiteral("The members could not be deleted: %s")},
        {IDS_MESSAGE_NOT_SAVED, QStringLiteral("The message could not be saved: %s")},
        {IDS_MESSAGE_NOT_READ, QStringLiteral("The message could not be read: %s")},
        {IDS_DRAFT_NOT_READ, QStringLiteral("The draft could not be read: %s")},
        {IDS_RECIPIENT_NOT_ADDED, QStringLiteral("The recipient could not be added: %s")},
        {IDS_GROUP_NOT_ADDED, QStringLiteral("The group's members could not be added: %s")},
        {IDS_RECIPIENTS_NOT_CLEARED, QStringLiteral("The recipients could not be cleared: %s")},
        {IDS_RECIPIENT_NOT_DELETED, QStringLiteral("The recipient could not be deleted: %s")},
        {IDS_HISTORY_EMPTY, QStringLiteral("Nothing was sent yet.")},
        {IDS_COUNT_WAITING, QStringLiteral("%d waiting")},
        {IDS_COUNT_SENT, QStringLiteral("%d sent")},
        {IDS_COUNT_DELIVERED, QStringLiteral("%d delivered")},
        {IDS_COUNT_FAILED, QStringLiteral("%d failed")},
        {IDS_COUNT_UNCONFIRMED, QStringLiteral("%d unconfirmed")},
        {IDS_COUNT_DUPLICATE, QStringLiteral("%d twice in the list")},
        {IDS_COUNT_NONE, QStringLiteral("no recipients")},
        {IDS_STATE_QUEUED, QStringLiteral("Waiting")},
        {IDS_STATE_HANDED, QStringLiteral("Handed on")},
        {IDS_STATE_SENT, QStringLiteral("Sent")},
        {IDS_STATE_DELIVERED, QStringLiteral("Delivered")},
        {IDS_STATE_FAILED, QStringLiteral("Failed")},
        {IDS_STATE_UNCONFIRMED, QStringLiteral("Unconfirmed")},
        {IDS_STATE_DUPLICATE, QStringLiteral("Duplicate")},
        {IDS_STATE_QUEUED_MEANS + 0, QStringLiteral("It waits to be handed to the transport.")},
        {IDS_STATE_QUEUED_MEANS + 1,
         QStringLiteral("The transport has it; tmail learns later whether it was sent.")},
        {IDS_STATE_QUEUED_MEANS + 2, QStringLiteral("The transport says it was sent.")},
        {IDS_STATE_QUEUED_MEANS + 3, QStringLiteral("The network says it was delivered.")},
        {IDS_STATE_QUEUED_MEANS + 4, QStringLiteral("It was not sent.")},
        {IDS_STATE_QUEUED_MEANS + 5,
         QStringLiteral("It may have been sent, but no one can tell; it is not sent again by "
                        "itself.")},
        {IDS_STATE_QUEUED_MEANS + 6,
         QStringLiteral("The same number stands earlier in the message; it gets the message "
                        "once, there.")},
        {IDS_DETAIL_NUMBER, QStringLiteral("Number: %s")},
        {IDS_DETAIL_STATE, QStringLiteral("State: %s")},
        {IDS_DETAIL_REASON, QStringLiteral("Reason: %s")},
        {IDS_DETAIL_ATTEMPTS, QStringLiteral("Attempts: %d")},
        {IDS_DETAIL_QUEUED_AT, QStringLiteral("Queued: %s")},
        {IDS_DETAIL_CHANGED_AT, QStringLiteral("Last change: %s")},
        {IDS_DETAIL_NEXT_ATTEMPT, QStringLiteral("Next attempt: %s")},
        {IDS_DETAIL_OWN_TEXT, QStringLiteral("Its text: %s")},
        {IDS_HISTORY_ROW, QStringLiteral("%s, queued %s, %s")},
        {IDS_RECIPIENT_ROW, QStringLiteral("%s, %s, %s")},
        {IDS_ASK_RESEND,
         QStringLiteral("Send the message again to the %d recipients it did not reach?")},
        {IDS_ASK_RESEND_ONE,
         QStringLiteral("Send the message again to the recipient it did not reach?")},
        {IDS_ASK_RESEND_UNCONFIRMED,
         QStringLiteral("%d recipients may have received it already (unconfirmed). Send it to "
                        "them too?")},
        {IDS_ASK_RESEND_UNCONFIRMED_ONE,
         QStringLiteral("1 recipient may have received it already (unconfirmed). Send it to "
                        "that recipient too?")},
        {IDS_NOTHING_TO_RESEND, QStringLiteral("There is no recipient the message did not reach.")},
        {IDS_ASK_REPLACE_MESSAGE,
         QStringLiteral("Replace the message you are writing with this text?")},
        {IDS_ASK_DELETE_MESSAGE, QStringLiteral("Delete this message from the history?")},
        {IDS_MESSAGE_STILL_SENDING,
         QStringLiteral("This message is still being sent. It can be deleted once every "
                        "recipient is done.")},
        {IDS_HISTORY_NOT_READ, QStringLiteral("The history cannot be shown: %s")},
        {IDS_HISTORY_NOT_DELETED, QStringLiteral("The message could not be deleted: %s")},
        {IDS_REASON_STORE_DAMAGED, QStringLiteral("the message store is damaged.")},
        {IDS_REASON_STORE_NEWER,
         QStringLiteral("the message store was written by a newer version; it is left as it "
                        "is.")},
        {IDS_REASON_STORE_BUSY, QStringLiteral("another program is using the message store.")},
        {IDS_REASON_STORE_UNREADABLE, QStringLiteral("the message store cannot be read.")},
        {IDS_MESSAGE_GONE, QStringLiteral("This message is no longer in the history.")},
        {IDS_COUNTER_PLAIN, QStringLiteral("%d characters, %d SMS each, %d SMS in all")},
        {IDS_COUNTER_FIELDS, QStringLiteral("%d\u2013%d SMS each, %d SMS in all")},
        {IDS_COUNTER_FIELDS_SAME, QStringLiteral("%d SMS each, %d SMS in all")},
        {IDS_PREVIEW_CAPTION, QStringLiteral("Preview")},
        {IDS_PREVIEW, QStringLiteral("To %s:\r\n\r\n%s\r\n\r\n%d SMS, %s")},
        {IDS_PREVIEW_NO_ROW, QStringLiteral("Select the recipient whose text you want to see.")},
        {IDS_PREVIEW_UNREADABLE,
         QStringLiteral("The contact of this recipient cannot be read, so it cannot be sent.")},
        {IDS_ALPHABET_GSM, QStringLiteral("GSM 7-bit")},
        {IDS_ALPHABET_UCS2, QStringLiteral("UCS-2 (Unicode)")},
        {IDS_UNKNOWN_FIELD,
         QStringLiteral("Nothing was sent: the text has the field %s, which is not known.\r\n\r\n"
                        "The fields are {first name}, {last name}, {name} and {number}; {{ and "
                        "}} stand for a brace.")},
        {IDS_FIELD_TEXT_TOO_LONG,
         QStringLiteral("Nothing was sent: with its fields filled in, the text for %s is longer "
                        "than %d characters.")},
        {IDS_ASK_SEND_MISSING, QStringLiteral("%s: Send anyway?")},
        {IDS_MISSING_FIRST_NAME + 0, QStringLiteral("%d recipients have no first name")},
        {IDS_MISSING_FIRST_NAME + 1, QStringLiteral("%d recipients have no last name")},
        {IDS_MISSING_FIRST_NAME + 2, QStringLiteral("%d recipients have no name")},
        {IDS_MISSING_FIRST_NAME + 3, QStringLiteral("%d recipients have no number")},
        {IDS_MISSING_FIRST_NAME_ONE + 0, QStringLiteral("1 recipient has no first name")},
        {IDS_MISSING_FIRST_NAME_ONE + 1, QStringLiteral("1 recipient has no last name")},
        {IDS_MISSING_FIRST_NAME_ONE + 2, QStringLiteral("1 recipient has no name")},
        {IDS_MISSING_FIRST_NAME_ONE + 3, QStringLiteral("1 recipient has no number")},
        {IDS_LATER_TODAY, QStringLiteral("Today")},
        {IDS_LATER_TOMORROW, QStringLiteral("Tomorrow")},
        {IDS_LATER_DAY_HINT, QStringLiteral("Today, Tomorrow or a date like %s")},
        {IDS_LATER_TIME_HINT, QStringLiteral("A time like %s")},
        {IDS_LATER_BAD_DAY, QStringLiteral("Type the day as Today, Tomorrow or a date like %s.")},
        {IDS_LATER_BAD_TIME, QStringLiteral("Type the time like %s.")},
        {IDS_LATER_PAST, QStringLiteral("That time has passed. Choose a later one.")},
        {IDS_LATER_TOO_FAR,
         QStringLiteral("That is more than a year ahead. Choose a time within a year.")},
        {IDS_LATER_SKIPPED,
         QStringLiteral("%s does not exist on that day: the clocks go forward then. Choose "
                        "another time.")},
        {IDS_LATER_ONLY_WHILE_OPEN,
         QStringLiteral("No timer runs for Velotext on this computer: the message goes out "
                        "only while Velotext runs.")},
        {IDS_SCHEDULED_FOR, QStringLiteral("Scheduled for %s")},
        {IDS_SCHEDULED_INFO, QStringLiteral("Scheduled for %s\r\n\r\nTo: %s\r\n\r\n%s")},
        {IDS_SCHEDULED_SENT, QStringLiteral("scheduled %s, sent %s")},
        {IDS_ASK_CANCEL_SCHEDULED,
         QStringLiteral("Cancel this message, scheduled for %s? It is not sent.")},
        {IDS_ASK_CANCEL_PHONE_KEEPS,
         QStringLiteral("The phone already holds this message and will still send it at %s: "
                        "its app cannot take it back. Remove it from the history all the "
                        "same?")},
        {IDS_CANCEL_TOO_LATE,
         QStringLiteral("This message is being sent now and can no longer be cancelled.")},
        {IDS_NOT_CANCELLED, QStringLiteral("The message could not be cancelled: %s")},
        {IDS_NOT_SENT_NOW, QStringLiteral("The message could not be sent now: %s")},
        {IDS_NOT_SCHEDULED, QStringLiteral("This message no longer waits for its time.")},
        {IDS_COUNT_OPTED_OUT, QStringLiteral("%d opted out")},
        {IDS_STATE_OPTED_OUT, QStringLiteral("Opted out")},
        {IDS_STATE_QUEUED_MEANS + 7,
         QStringLiteral("The number replied STOP: it gets no messages until they are allowed "
                        "again.")},
        {IDS_COUNT_REPLIES, QStringLiteral("%d replies")},
        {IDS_COUNT_REPLY_ONE, QStringLiteral("1 reply")},
        {IDS_HISTORY_SUMMARY_REPLIES, QStringLiteral("%s \u00B7 %s")},
        {IDS_HISTORY_ROW_FAILED, QStringLiteral("Failed: %s, queued %s, %s")},
        {IDS_TALLY_WORD, QStringLiteral("%s %d")},
        {IDS_TALLY_OTHER, QStringLiteral("other %d")},
        {IDS_TALLY_NO_ANSWER, QStringLiteral("no answer %d")},
        {IDS_NO_ANSWER, QStringLiteral("no answer")},
        {IDS_TALLY_ROW, QStringLiteral("Answers: %s")},
        {IDS_RECIPIENT_ROW_REPLY, QStringLiteral("%s, %s, %s, replied %s: %s")},
        {IDS_DETAIL_REPLY, QStringLiteral("Reply of %s:")},
        {IDS_DETAIL_REPLIES_NONE, QStringLiteral("No reply yet.")},
        {IDS_REPLIES, QStringLiteral("Replies")},
        {IDS_OTHER_REPLIES, QStringLiteral("Other Replies")},
        {IDS_REPLIES_EMPTY, QStringLiteral("No reply came yet.")},
        {IDS_OTHER_REPLIES_EMPTY,
         QStringLiteral("No reply came that answers none of the messages.")},
        {IDS_REPLY_ROW, QStringLiteral("%s, %s: %s")},
        {IDS_ANSWER_ROW, QStringLiteral("%s, %d recipients")},
        {IDS_ANSWER_GROUP_NAME, QStringLiteral("%s \u2013 %s")},
        {IDS_ANSWER_NOBODY, QStringLiteral("No recipient gave this answer.")},
        {IDS_ANSWER_NOT_IN_CONTACTS,
         QStringLiteral("%d of these recipients are no longer in the contacts and were left "
                        "out of the group: %s.")},
        {IDS_ANSWER_NONE_IN_CONTACTS,
         QStringLiteral("No group was made: none of these recipients is in the contacts any "
                        "more.")},
        {IDS_ASK_OPT_IN,
         QStringLiteral("%s asked to receive no more messages (replied \"%s\" on %s).\r\n\r\n"
                        "Allow messages to this number again?")},
        {IDS_NOT_OPTED_OUT,
         QStringLiteral("This recipient did not ask to receive no more messages.")},
        {IDS_OPT_IN_FAILED, QStringLiteral("Messages could not be allowed again: %s")},
        {IDS_ASK_LEAVE_OUT,
         QStringLiteral("%d recipients asked to receive no more messages (they replied STOP) "
                        "and will be left out: %s. Send to the other %d?")},
        {IDS_ASK_LEAVE_OUT_ONE,
         QStringLiteral("1 recipient asked to receive no more messages (replied STOP) and will "
                        "be left out: %s. Send to the other %d?")},
        {IDS_ALL_OPTED_OUT,
         QStringLiteral("Nothing was sent: every recipient asked to receive no more messages "
                        "(they replied STOP).")},
        {IDS_SEND_INFO_LEFT_OUT,
         QStringLiteral("\r\n\r\n%d recipients were left out: they asked to receive no more "
                        "messages.")},
        {IDS_SEND_INFO_LEFT_OUT_ONE,
         QStringLiteral("\r\n\r\n1 recipient was left out: it asked to receive no more "
                        "messages.")},
        {IDS_GROUP_FROM_REPLIES, QStringLiteral("Group from Replies")},
        {ID_CHOOSE, QStringLiteral("Choose")},
        {IDS_REASON_DISK_FULL, QStringLiteral("the disk is full.")},
        {IDS_REASON_ACCESS_DENIED, QStringLiteral("the application folder may not be written.")},
        {IDS_REASON_NOT_A_FILE, QStringLiteral("it is not a regular file.")},
        {IDS_REASON_FILE_ERROR, QStringLiteral("the file could not be read or written.")},
        {IDS_REASON_TOO_LONG, QStringLiteral("it is too long.")},
        {ID_EXIT, QStringLiteral("Exit")},
        {ID_ABOUT, QStringLiteral("About")},
        {ID_NEW, QStringLiteral("New")},
        {ID_DELETE, QStringLiteral("Delete")},
        {ID_NEXT, QStringLiteral("Next")},
        {ID_CONTACTS, QStringLiteral("Contacts")},
        {ID_MENU, QStringLiteral("Menu")},
        {ID_SEND, QStringLiteral("Send")},
        {ID_OPEN, QStringLiteral("Open")},
        {ID_DETAILS, QStringLiteral("Details")},
        {ID_MENU_OK, QStringLiteral("Done")},
        {ID_MENU_CANCEL, QStringLiteral("Cancel")},
    };

    const MenuBarButtonTemplate exitButton{ID_EXIT, -1};
    const MenuBarButtonTemplate aboutButton{ID_ABOUT, -1};
    const MenuBarButtonTemplate newButton{ID_NEW, -1};
    const MenuBarButtonTemplate deleteButton{ID_DELETE, -1};
    const MenuBarButtonTemplate nextButton{ID_NEXT, -1};
    const MenuBarButtonTemplate contactsButton{ID_CONTACTS, -1};
    const MenuBarButtonTemplate doneButton{ID_MENU_OK, -1};
    const MenuBarButtonTemplate cancelButton{ID_MENU_CANCEL, -1};
    for (MenuBarTemplate bar : {
             Bar(IDR_MENUBAR_HOME, exitButton, aboutButton),
             Bar(IDR_MENUBAR_NEW_DELETE, newButton, deleteButton),
             Bar(IDR_MENUBAR_NEXT_CANCEL, nextButton, cancelButton),
             Bar(IDR_MENUBAR_CONTACTS_CANCEL, contactsButton, cancelButton),
             Bar(IDR_MENUBAR_DONE_CANCEL, doneButton, cancelButton),
             Bar(IDR_MENUBAR_MEMBERS, contactsButton, {ID_MENU, 1}),
             Bar(IDR_MENUBAR_COMPOSER, {ID_MENU, 0}, {ID_SEND, -1}),
             Bar(IDR_MENUBAR_HISTORY, {ID_OPEN, -1}, {ID_MENU, 1}),
             Bar(IDR_MENUBAR_HISTORY_MESSAGE, {ID_DETAILS, -1}, {ID_MENU, 1}),
             Bar(IDR_MENUBAR_REPLIES, {ID_DETAILS, -1}, {ID_MENU, 1}),
         })
        m_menuBars.emplace(bar.id, std::move(bar));

    m_menus.emplace(IDR_MENU_MEMBERS,
                    MenuTemplate{IDR_MENU_MEMBERS,
                                 {
                                     Item(ID_MENU_CONTACTS, "Contacts"),
                                     Popup("Menu",
                                           {
                                               Item(ID_ADD_FROM_GROUP, "Add from Group"),
                                               Separator(),
                                               Item(ID_DELETE, "Delete"),
                                               Item(ID_CLEAR, "Clear"),
                                               Separator(),
                                               Item(ID_MENU_CANCEL, "Cancel"),
                                           }),
                                 }});
    m_menus.emplace(IDR_MENU_COMPOSER,
                    MenuTemplate{IDR_MENU_COMPOSER,
                                 {
                                     Popup("Menu",
                                           {
                                               Item(ID_DRAFTS, "Drafts"),
                                               Item(ID_CLEAR_MESSAGE, "Clear Message"),
                                               Separator(),
                                               Item(ID_ADD_CONTACT, "Add Contact"),
                                               Item(ID_ADD_FROM_GROUP, "Add from Group"),
                                               Separator(),
                                               Item(ID_CLEAR_RECIPIENTS, "Clear Recepients"),
                                               Item(ID_DELETE_RECIPIENT, "Delete Recepient"),
                                               // Last, so that the items above keep their places.
                                               Separator(),
                                               Popup("Insert Field",
                                                     {
                                                         Item(ID_INSERT_FIRST_NAME, "First Name"),
                                                         Item(ID_INSERT_LAST_NAME, "Last Name"),
                                                         Item(ID_INSERT_NAME, "Name"),
                                                         Item(ID_INSERT_NUMBER, "Number"),
                                                     }),
                                               Item(ID_PREVIEW, "Preview"),
                                               Item(ID_SEND_LATER, "Send Later\u2026"),
                                           }),
                                     Item(0, "Send"),
                                 }});
    m_menus.emplace(IDR_MENU_HISTORY,
                    MenuTemplate{IDR_MENU_HISTORY,
                                 {
                                     Item(ID_OPEN, "Open"),
                                     Popup("Menu",
                                           {
                                               Item(ID_OPEN, "Open"),
                                               Item(ID_RESEND_FAILED, "Resend to Failed"),
                                               Item(ID_COPY_TO_MESSAGE, "Copy to Message"),
                                               Item(ID_SEND_NOW, "Send Now"),
                                               Item(ID_CANCEL_SCHEDULED, "Cancel"),
                                               Item(ID_OTHER_REPLIES, "Other Replies"),
                                               Separator(),
                                               Item(ID_DELETE, "Delete"),
                                           }),
                                 }});
    m_menus.emplace(
        IDR_MENU_HISTORY_MESSAGE,
        MenuTemplate{IDR_MENU_HISTORY_MESSAGE,
                     {
                         Item(ID_DETAILS, "Details"),
                         Popup("Menu",
                               {
                                   Item(ID_DETAILS, "Details"),
                                   Item(ID_RESEND_FAILED, "Resend to Failed"),
                                   Separator(),
                                   Item(ID_REPLIES, "Replies"),
                                   Item(ID_GROUP_FROM_REPLIES, "Group from Replies\u2026"),
                                   Item(ID_ALLOW_AGAIN, "Allow Messages Again"),
                               }),
                     }});
    m_menus.emplace(IDR_MENU_REPLIES, MenuTemplate{IDR_MENU_REPLIES,
                                                   {
                                                       Item(ID_DETAILS, "Details"),
                                                       Popup("Menu",
                                                             {
                                                                 Item(ID_DETAILS, "Details"),
                                                             }),
                                                   }});

    // Dialog styles as the templates carry them: popup, caption, font given, mostly centred;
    // 0x10000 and 0x20000 are the extra bits some screens carry.
    for (DialogTemplate dialog : {
             MakeDialog(IDD_ABOUTBOX, "About", 112, 57, 10, 0x80C00840,
                        {
                            IconControl(IDR_MAINFRAME, 7, 7, 20, 20),
                            Control(IDC_STATIC, WC_STATIC, QStringLiteral("Velotext v1.0"), 34, 7,
                                    71, 8, SS_NOPREFIX),
                            Control(IDC_STATIC, WC_STATIC,
                                    QStringLiteral("Copyright (C) 2026\r\nVelotext developers"), 33,
                                    17, 72, 16, 0),
                        }),
             MakeDialog(
                 IDD_VELOTEXT_DIALOG, "Velotext", 116, 105, 16, 0x80C00840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 7, 7, 103, 91, kList | WS_TABSTOP),
                 }),
             MakeDialog(IDD_GROUPS, "Groups", 116, 104, 10, 0x80C10840,
                        {
                            Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83,
                                    kSortedList | WS_TABSTOP),
                        }),
             MakeDialog(IDD_DRAFTS, "Drafts", 116, 104, 10, 0x80C10840,
                        {
                            Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83,
                                    kSortedList | WS_TABSTOP),
                        }),
             MakeDialog(
                 IDD_HISTORY, "History", 116, 104, 10, 0x80C10840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83, kList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_HISTORY_MESSAGE, "Recipients", 116, 104, 10, 0x80C10840,
                 {
                     Control(IDC_TALLY, WC_STATIC, Text(), 5, 3, 107, 9, SS_NOPREFIX),
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 14, 107, 74, kList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_REPLIES, "Replies", 116, 104, 10, 0x80C10840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83, kList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_ANSWERS, "Group from Replies", 116, 104, 10, 0x80C10840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83, kList | WS_TABSTOP),
                 }),
             MakeDialog(IDD_RECIPIENT_DETAILS, "Details", 115, 114, 10, 0x80C20840,
                        {
                            Control(IDC_DETAILS, WC_STATIC, Text(), 5, 2, 106, 96, SS_NOPREFIX),
                        }),
             MakeDialog(IDD_NEW_NAME, "Name", 131, 93, 10, 0x80C10040,
                        {
                            Control(IDC_NAME, WC_EDIT, Text(), 5, 5, 122, 12,
                                    WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
                        }),
             MakeDialog(IDD_MEMBERS, "Members", 116, 104, 10, 0x80C00840,
                        {
                            Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83,
                                    kSortedList | WS_TABSTOP),
                        }),
             MakeDialog(
                 IDD_MEMBER_INFO, "New Member", 133, 93, 10, 0x80C00040,
                 {
                     Control(IDC_STATIC, WC_STATIC, QStringLiteral("&Member Name:"), 5, 5, 52, 8,
                             0),
                     Control(IDC_MEMBER_NAME, WC_EDIT, Text(), 5, 17, 124, 12,
                             WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
                     Control(IDC_STATIC, WC_STATIC, QStringLiteral("&Number:"), 5, 36, 29, 8, 0),
                     Control(IDC_MEMBER_NUMBER, WC_EDIT, Text(), 5, 46, 124, 12,
                             WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_DRAFT_INFO, "Draft", 133, 93, 10, 0x80C00040,
                 {
                     Control(IDC_DRAFT_TEXT, WC_EDIT, Text(), 5, 5, 124, 46,
                             WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP),
                     Control(IDC_CHAR_COUNT, WC_STATIC, QStringLiteral("%d characters"), 5, 55, 124,
                             8, 0),
                 }),
             MakeDialog(
                 IDD_SEND_STATUS, "Send Status", 115, 114, 10, 0x80C10840,
                 {
                     Control(IDC_STATIC, WC_STATIC, QStringLiteral("Message:"), 5, 2, 40, 8, 0),
                     Control(IDC_MESSAGE, WC_EDIT, Text(), 5, 12, 106, 20,
                             WS_BORDER | ES_MULTILINE | WS_VSCROLL | WS_TABSTOP),
                     Control(IDC_SMS_COUNT, WC_STATIC, Text(), 5, 33, 106, 8, SS_NOPREFIX),
                     Control(IDC_STATIC, WC_STATIC, QStringLiteral("Recepients (To):"), 5, 42, 58,
                             8, 0),
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 52, 106, 46,
                             WS_BORDER | kSortedList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_SEND_LATER, "Send Later", 115, 114, 10, 0x80C10840,
                 {
                     Control(IDC_STATIC, WC_STATIC, QStringLiteral("&Day:"), 5, 2, 40, 8, 0),
                     Control(IDC_LATER_DAY, WC_EDIT, Text(), 5, 12, 106, 12,
                             WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
                     Control(IDC_LATER_DAY_HINT, WC_STATIC, Text(), 5, 26, 106, 8, SS_NOPREFIX),
                     Control(IDC_STATIC, WC_STATIC, QStringLiteral("&Time:"), 5, 38, 40, 8, 0),
                     Control(IDC_LATER_TIME, WC_EDIT, Text(), 5, 48, 106, 12,
                             WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
                     Control(IDC_LATER_TIME_HINT, WC_STATIC, Text(), 5, 62, 106, 8, SS_NOPREFIX),
                     Control(IDC_LATER_NOTE, WC_STATIC, Text(), 5, 74, 106, 24, SS_NOPREFIX),
                 }),
             MakeDialog(
                 IDD_SEND_SCHEDULED, "Send Later", 115, 114, 10, 0x80C20840,
                 {
                     Control(IDC_SCHEDULED_INFO, WC_STATIC, Text(), 5, 2, 106, 96, SS_NOPREFIX),
                 }),
             MakeDialog(
                 IDD_SEND_INFO, "Send Successful", 115, 114, 10, 0x80C20840,
                 {
                     Control(IDC_SEND_INFO, WC_STATIC,
                             QStringLiteral("The SMS was successfully added to Pocket Outlook's "
                                            "Outbox folder.\r\n\r\nPocket Outlook was also "
                                            "automatically started so that it can send the "
                                            "message."),
                             5, 2, 106, 96, 0),
                 }),
         })
        m_dialogs.emplace(dialog.id, std::move(dialog));

    const QString dir = QStringLiteral(":/velotext/icons/");
    m_icons = {
        {IDR_MAINFRAME, {{32, dir + "app_32.svg"}, {16, dir + "app_16.svg"}}},
        {IDI_MESSAGE, {{32, dir + "message.svg"}}},
        {IDI_DRAFT, {{32, dir + "draft.svg"}}},
        {IDI_GROUP, {{32, dir + "group.svg"}}},
        {IDI_HISTORY, {{32, dir + "history.svg"}}},
        {IDI_CONTACT, {{24, dir + "contact.svg"}}},
        {IDI_MESSAGE_FAILED, {{32, dir + "message_failed.svg"}}},
        {IDI_REPLY, {{32, dir + "reply.svg"}}},
    };
}

Text CResourceCatalogue::String(int id) const {
    const auto it = m_strings.find(id);
    return it == m_strings.end() ? Text() : it->second;
}

const DialogTemplate* CResourceCatalogue::Dialog(int id) const {
    const auto it = m_dialogs.find(id);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

const MenuBarTemplate* CResourceCatalogue::MenuBar(int id) const {
    const auto it = m_menuBars.find(id);
    return it == m_menuBars.end() ? nullptr : &it->second;
}

const MenuTemplate* CResourceCatalogue::Menu(int id) const {
    const auto it = m_menus.find(id);
    return it == m_menus.end() ? nullptr : &it->second;
}

QIcon CResourceCatalogue::Icon(int id) const {
    const auto it = m_icons.find(id);
    if (it == m_icons.end())
        return {};
    std::unique_ptr<CSvgIconEngine> engine = CSvgIconEngine::FromFiles(it->second);
    if (!engine)
        return {};
    return QIcon(engine.release());
}

const IResourceModule& AppResources() {
    static const CResourceCatalogue catalogue;
    return catalogue;
}
