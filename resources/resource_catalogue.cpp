#include "resources/resource_catalogue.h"

#include "resources/ids.h"
#include "resources/svg_icon_engine.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>

// Q_INIT_RESOURCE declares a function of its own and must be used outside any namespace, which is
// why this helper stands before the unnamed one.
static void InitIconResources() {
    // The drawings live in a static library, whose resource initialiser the linker may drop.
    Q_INIT_RESOURCE(icons);
}

namespace {

// Control adds these bits to each control, so the styles passed in the tables list only what is
// special.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
// A report list without column headers looks like a plain list of rows. One row can be selected,
// and the selection stays visible when the list loses the focus.
constexpr std::uint32_t kList =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_ALIGNLEFT;
// Used where rows are to be ordered by their text. The main screen takes kList instead, so its
// rows are not sorted.
constexpr std::uint32_t kSortedList = kList | LVS_SORTASCENDING;

// Place and size are in dialog units, not pixels. A style of 0 gives a plain visible child.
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

// The drawing is chosen by iconId, while the control itself gets IDC_STATIC and an empty text, so
// it cannot be told apart by its id.
ControlTemplate IconControl(int iconId, int x, int y, int cx, int cy) {
    ControlTemplate control = Control(IDC_STATIC, WC_STATIC, Text(), x, y, cx, cy, SS_ICON);
    control.iconId = iconId;
    return control;
}

DialogTemplate MakeDialog(int id, const char* caption, int cx, int cy, int fontSize,
                          std::uint32_t style, std::vector<ControlTemplate> controls) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = QString::fromUtf8(caption);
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

// An empty item has command 0, no text and no popup, which are the three things IsSeparator
// checks.
MenuItemTemplate Separator() {
    return {};
}

MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
    return {0, QString::fromUtf8(text), std::move(items)};
}

// The catalogue's translation contexts: the string table, the menus, the dialog templates.
constexpr char kStrings[] = "Strings";
constexpr char kMenus[] = "Menus";
constexpr char kDialogs[] = "Dialogs";

Text Translated(const char* context, const Text& source) {
    if (source.isEmpty())
        return source;
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

void TranslateItems(std::vector<MenuItemTemplate>* items) {
    for (MenuItemTemplate& item : *items) {
        item.text = Translated(kMenus, item.text);
        TranslateItems(&item.popup);
    }
}

QStringList ItemTexts(const std::vector<MenuItemTemplate>& items) {
    QStringList texts;
    for (const MenuItemTemplate& item : items)
        texts << item.text << ItemTexts(item.popup);
    return texts;
}

// The template in the language now in use. Callers keep the pointer, so a template once
// handed out stays as it is; only a change of language adds another.
template <typename T, typename Same> const T* Kept(std::list<T>* shown, T now, Same same) {
    if (shown->empty() || !same(shown->back(), now))
        shown->push_back(std::move(now));
    return &shown->back();
}

// The order of the two buttons is fixed: the first is index 0, which F1 presses, and the second is
// index 1, which F2 presses.
MenuBarTemplate Bar(int id, MenuBarButtonTemplate left, MenuBarButtonTemplate right) {
    // Each bar names the menu resource of its own number, which may not exist.
    return {id, id, {left, right}};
}

} // namespace

CResourceCatalogue::CResourceCatalogue() {
    InitIconResources();

    m_strings = {
        {IDS_APP_NAME, QT_TRANSLATE_NOOP("Strings", "Velotext")},
        {IDS_MESSAGE, QT_TRANSLATE_NOOP("Strings", "Message")},
        {IDS_GROUPS, QT_TRANSLATE_NOOP("Strings", "Groups")},
        {IDS_DRAFTS, QT_TRANSLATE_NOOP("Strings", "Drafts")},
        {IDS_HISTORY, QT_TRANSLATE_NOOP("Strings", "History")},
        {IDS_MEMBERS_OF_GROUP, QT_TRANSLATE_NOOP("Strings", "Members of group: %s")},
        {IDS_RECIPIENTS, QT_TRANSLATE_NOOP("Strings", "Recipients")},
        {IDS_DEFAULT_DRAFT, QT_TRANSLATE_NOOP("Strings", "Good day to you!")},
        {IDS_STATUS_SENDING, QT_TRANSLATE_NOOP("Strings", "Sending...")},
        {IDS_STATUS_DONE, QT_TRANSLATE_NOOP("Strings", "Done")},
        {IDS_STATUS_FAILED, QT_TRANSLATE_NOOP("Strings", "Failed")},
        {IDS_CONFIRM_DELETE_GROUP,
         QT_TRANSLATE_NOOP("Strings",
                           "Are you sure you want to delete this group and all its members?")},
        {IDS_CONFIRM_CLEAR, QT_TRANSLATE_NOOP("Strings", "Are you sure you want to clear?")},
        {IDS_ASK_DELIVERY_NOTIFICATION,
         QT_TRANSLATE_NOOP("Strings",
                           "Do you want to receive delivery notification?\r\n\r\nNote: Delivery "
                           "notification is 1 SMS per recepient.")},
        {IDS_SELECT_CONTACT, QT_TRANSLATE_NOOP("Strings", "Please select a contact")},
        {IDS_SEND_NOT_STORED,
         QT_TRANSLATE_NOOP("Strings", "Nothing was sent: the message could not be stored.")},
        {IDS_SEND_RECIPIENTS_UNREADABLE,
         QT_TRANSLATE_NOOP("Strings", "Nothing was sent: the recipients could not be read.")},
        {IDS_SEND_NO_RECIPIENT,
         QT_TRANSLATE_NOOP("Strings",
                           "Nothing was sent: no recipient could be read from the contacts.")},
        {IDS_SEND_STORE_BUSY,
         QT_TRANSLATE_NOOP("Strings",
                           "Nothing was sent: another program is using the message store.")},
        {IDS_SEND_DISK_FULL, QT_TRANSLATE_NOOP("Strings", "Nothing was sent: the disk is full.")},
        {IDS_SEND_STORE_UNUSABLE,
         QT_TRANSLATE_NOOP("Strings", "Nothing was sent: the message store cannot be used.")},
        {IDS_DRAFTS_NOT_READ, QT_TRANSLATE_NOOP("Strings", "The drafts could not be read: %s")},
        {IDS_DRAFT_NOT_SAVED, QT_TRANSLATE_NOOP("Strings", "The draft could not be saved: %s")},
        {IDS_DRAFT_NOT_DELETED, QT_TRANSLATE_NOOP("Strings", "The draft could not be deleted: %s")},
        {IDS_GROUPS_NOT_READ, QT_TRANSLATE_NOOP("Strings", "The groups could not be read: %s")},
        {IDS_GROUP_NOT_SAVED, QT_TRANSLATE_NOOP("Strings", "The group could not be saved: %s")},
        {IDS_GROUP_NOT_DELETED, QT_TRANSLATE_NOOP("Strings", "The group could not be deleted: %s")},
        {IDS_MEMBERS_NOT_READ, QT_TRANSLATE_NOOP("Strings", "The members could not be read: %s")},
        {IDS_MEMBERS_NOT_SAVED, QT_TRANSLATE_NOOP("Strings", "The members could not be saved: %s")},
        {IDS_MEMBERS_NOT_DELETED,
         QT_TRANSLATE_NOOP("Strings", "The members could not be deleted: %s")},
        {IDS_MESSAGE_NOT_SAVED, QT_TRANSLATE_NOOP("Strings", "The message could not be saved: %s")},
        {IDS_MESSAGE_NOT_READ, QT_TRANSLATE_NOOP("Strings", "The message could not be read: %s")},
        {IDS_DRAFT_NOT_READ, QT_TRANSLATE_NOOP("Strings", "The draft could not be read: %s")},
        {IDS_RECIPIENT_NOT_ADDED,
         QT_TRANSLATE_NOOP("Strings", "The recipient could not be added: %s")},
        {IDS_GROUP_NOT_ADDED,
         QT_TRANSLATE_NOOP("Strings", "The group's members could not be added: %s")},
        {IDS_RECIPIENTS_NOT_CLEARED,
         QT_TRANSLATE_NOOP("Strings", "The recipients could not be cleared: %s")},
        {IDS_RECIPIENT_NOT_DELETED,
         QT_TRANSLATE_NOOP("Strings", "The recipient could not be deleted: %s")},
        {IDS_HISTORY_EMPTY, QT_TRANSLATE_NOOP("Strings", "Nothing was sent yet.")},
        {IDS_COUNT_WAITING, QT_TRANSLATE_N_NOOP("Strings", "%d waiting")},
        {IDS_COUNT_SENT, QT_TRANSLATE_N_NOOP("Strings", "%d sent")},
        {IDS_COUNT_DELIVERED, QT_TRANSLATE_N_NOOP("Strings", "%d delivered")},
        {IDS_COUNT_FAILED, QT_TRANSLATE_N_NOOP("Strings", "%d failed")},
        {IDS_COUNT_UNCONFIRMED, QT_TRANSLATE_N_NOOP("Strings", "%d unconfirmed")},
        {IDS_COUNT_DUPLICATE, QT_TRANSLATE_N_NOOP("Strings", "%d twice in the list")},
        {IDS_COUNT_NONE, QT_TRANSLATE_NOOP("Strings", "no recipients")},
        {IDS_STATE_QUEUED, QT_TRANSLATE_NOOP("Strings", "Waiting")},
        {IDS_STATE_HANDED, QT_TRANSLATE_NOOP("Strings", "Handed on")},
        {IDS_STATE_SENT, QT_TRANSLATE_NOOP("Strings", "Sent")},
        {IDS_STATE_DELIVERED, QT_TRANSLATE_NOOP("Strings", "Delivered")},
        {IDS_STATE_FAILED, QT_TRANSLATE_NOOP("Strings", "Failed")},
        {IDS_STATE_UNCONFIRMED, QT_TRANSLATE_NOOP("Strings", "Unconfirmed")},
        {IDS_STATE_DUPLICATE, QT_TRANSLATE_NOOP("Strings", "Duplicate")},
        {IDS_STATE_QUEUED_MEANS + 0,
         QT_TRANSLATE_NOOP("Strings", "It waits to be handed to the transport.")},
        {IDS_STATE_QUEUED_MEANS + 1,
         QT_TRANSLATE_NOOP("Strings",
                           "The transport has it; tmail learns later whether it was sent.")},
        {IDS_STATE_QUEUED_MEANS + 2,
         QT_TRANSLATE_NOOP("Strings", "The transport says it was sent.")},
        {IDS_STATE_QUEUED_MEANS + 3,
         QT_TRANSLATE_NOOP("Strings", "The network says it was delivered.")},
        {IDS_STATE_QUEUED_MEANS + 4, QT_TRANSLATE_NOOP("Strings", "It was not sent.")},
        {IDS_STATE_QUEUED_MEANS + 5,
         QT_TRANSLATE_NOOP("Strings",
                           "It may have been sent, but no one can tell; it is not sent again by "
                           "itself.")},
        {IDS_STATE_QUEUED_MEANS + 6,
         QT_TRANSLATE_NOOP("Strings",
                           "The same number stands earlier in the message; it gets the message "
                           "once, there.")},
        {IDS_DETAIL_NUMBER, QT_TRANSLATE_NOOP("Strings", "Number: %s")},
        {IDS_DETAIL_STATE, QT_TRANSLATE_NOOP("Strings", "State: %s")},
        {IDS_DETAIL_REASON, QT_TRANSLATE_NOOP("Strings", "Reason: %s")},
        {IDS_DETAIL_ATTEMPTS, QT_TRANSLATE_NOOP("Strings", "Attempts: %d")},
        {IDS_DETAIL_QUEUED_AT, QT_TRANSLATE_NOOP("Strings", "Queued: %s")},
        {IDS_DETAIL_CHANGED_AT, QT_TRANSLATE_NOOP("Strings", "Last change: %s")},
        {IDS_DETAIL_NEXT_ATTEMPT, QT_TRANSLATE_NOOP("Strings", "Next attempt: %s")},
        {IDS_DETAIL_OWN_TEXT, QT_TRANSLATE_NOOP("Strings", "Its text: %s")},
        {IDS_HISTORY_ROW, QT_TRANSLATE_NOOP("Strings", "%s, queued %s, %s")},
        {IDS_RECIPIENT_ROW, QT_TRANSLATE_NOOP("Strings", "%s, %s, %s")},
        {IDS_ASK_RESEND,
         QT_TRANSLATE_N_NOOP("Strings",
                             "Send the message again to the %d recipients it did not reach?")},
        {IDS_ASK_RESEND_ONE,
         QT_TRANSLATE_NOOP("Strings", "Send the message again to the recipient it did not reach?")},
        {IDS_ASK_RESEND_UNCONFIRMED,
         QT_TRANSLATE_N_NOOP("Strings",
                             "%d recipients may have received it already (unconfirmed). Send it to "
                             "them too?")},
        {IDS_ASK_RESEND_UNCONFIRMED_ONE,
         QT_TRANSLATE_NOOP("Strings",
                           "1 recipient may have received it already (unconfirmed). Send it to "
                           "that recipient too?")},
        {IDS_NOTHING_TO_RESEND,
         QT_TRANSLATE_NOOP("Strings", "There is no recipient the message did not reach.")},
        {IDS_ASK_REPLACE_MESSAGE,
         QT_TRANSLATE_NOOP("Strings", "Replace the message you are writing with this text?")},
        {IDS_ASK_DELETE_MESSAGE,
         QT_TRANSLATE_NOOP("Strings", "Delete this message from the history?")},
        {IDS_MESSAGE_STILL_SENDING,
         QT_TRANSLATE_NOOP("Strings",
                           "This message is still being sent. It can be deleted once every "
                           "recipient is done.")},
        {IDS_HISTORY_NOT_READ, QT_TRANSLATE_NOOP("Strings", "The history cannot be shown: %s")},
        {IDS_HISTORY_NOT_DELETED,
         QT_TRANSLATE_NOOP("Strings", "The message could not be deleted: %s")},
        {IDS_REASON_STORE_DAMAGED, QT_TRANSLATE_NOOP("Strings", "the message store is damaged.")},
        {IDS_REASON_STORE_NEWER,
         QT_TRANSLATE_NOOP("Strings",
                           "the message store was written by a newer version; it is left as it "
                           "is.")},
        {IDS_REASON_STORE_BUSY,
         QT_TRANSLATE_NOOP("Strings", "another program is using the message store.")},
        {IDS_REASON_STORE_UNREADABLE,
         QT_TRANSLATE_NOOP("Strings", "the message store cannot be read.")},
        {IDS_MESSAGE_GONE,
         QT_TRANSLATE_NOOP("Strings", "This message is no longer in the history.")},
        {IDS_COUNTER_PLAIN,
         QT_TRANSLATE_NOOP("Strings", "%d characters, %d SMS each, %d SMS in all")},
        {IDS_COUNTER_FIELDS, QT_TRANSLATE_NOOP("Strings", "%d\u2013%d SMS each, %d SMS in all")},
        {IDS_COUNTER_FIELDS_SAME, QT_TRANSLATE_NOOP("Strings", "%d SMS each, %d SMS in all")},
        {IDS_PREVIEW_CAPTION, QT_TRANSLATE_NOOP("Strings", "Preview")},
        {IDS_PREVIEW, QT_TRANSLATE_NOOP("Strings", "To %s:\r\n\r\n%s\r\n\r\n%d SMS, %s")},
        {IDS_PREVIEW_NO_ROW,
         QT_TRANSLATE_NOOP("Strings", "Select the recipient whose text you want to see.")},
        {IDS_PREVIEW_UNREADABLE,
         QT_TRANSLATE_NOOP("Strings",
                           "The contact of this recipient cannot be read, so it cannot be sent.")},
        {IDS_ALPHABET_GSM, QT_TRANSLATE_NOOP("Strings", "GSM 7-bit")},
        {IDS_ALPHABET_UCS2, QT_TRANSLATE_NOOP("Strings", "UCS-2 (Unicode)")},
        {IDS_UNKNOWN_FIELD,
         QT_TRANSLATE_NOOP(
             "Strings", "Nothing was sent: the text has the field %s, which is not known.\r\n\r\n"
                        "The fields are {first name}, {last name}, {name} and {number}; {{ and "
                        "}} stand for a brace.")},
        {IDS_FIELD_TEXT_TOO_LONG,
         QT_TRANSLATE_NOOP("Strings",
                           "Nothing was sent: with its fields filled in, the text for %s is longer "
                           "than %d characters.")},
        {IDS_ASK_SEND_MISSING, QT_TRANSLATE_NOOP("Strings", "%s: Send anyway?")},
        {IDS_MISSING_FIRST_NAME + 0,
         QT_TRANSLATE_N_NOOP("Strings", "%d recipients have no first name")},
        {IDS_MISSING_FIRST_NAME + 1,
         QT_TRANSLATE_N_NOOP("Strings", "%d recipients have no last name")},
        {IDS_MISSING_FIRST_NAME + 2, QT_TRANSLATE_N_NOOP("Strings", "%d recipients have no name")},
        {IDS_MISSING_FIRST_NAME + 3,
         QT_TRANSLATE_N_NOOP("Strings", "%d recipients have no number")},
        {IDS_MISSING_FIRST_NAME_ONE + 0,
         QT_TRANSLATE_NOOP("Strings", "1 recipient has no first name")},
        {IDS_MISSING_FIRST_NAME_ONE + 1,
         QT_TRANSLATE_NOOP("Strings", "1 recipient has no last name")},
        {IDS_MISSING_FIRST_NAME_ONE + 2, QT_TRANSLATE_NOOP("Strings", "1 recipient has no name")},
        {IDS_MISSING_FIRST_NAME_ONE + 3, QT_TRANSLATE_NOOP("Strings", "1 recipient has no number")},
        {IDS_LATER_TODAY, QT_TRANSLATE_NOOP("Strings", "Today")},
        {IDS_LATER_TOMORROW, QT_TRANSLATE_NOOP("Strings", "Tomorrow")},
        {IDS_LATER_DAY_HINT, QT_TRANSLATE_NOOP("Strings", "Today, Tomorrow or a date like %s")},
        {IDS_LATER_TIME_HINT, QT_TRANSLATE_NOOP("Strings", "A time like %s")},
        {IDS_LATER_BAD_DAY,
         QT_TRANSLATE_NOOP("Strings", "Type the day as Today, Tomorrow or a date like %s.")},
        {IDS_LATER_BAD_TIME, QT_TRANSLATE_NOOP("Strings", "Type the time like %s.")},
        {IDS_LATER_PAST, QT_TRANSLATE_NOOP("Strings", "That time has passed. Choose a later one.")},
        {IDS_LATER_TOO_FAR,
         QT_TRANSLATE_NOOP("Strings",
                           "That is more than a year ahead. Choose a time within a year.")},
        {IDS_LATER_SKIPPED,
         QT_TRANSLATE_NOOP("Strings",
                           "%s does not exist on that day: the clocks go forward then. Choose "
                           "another time.")},
        {IDS_LATER_ONLY_WHILE_OPEN,
         QT_TRANSLATE_NOOP("Strings",
                           "No timer runs for Velotext on this computer: the message goes out "
                           "only while Velotext runs.")},
        {IDS_SCHEDULED_FOR, QT_TRANSLATE_NOOP("Strings", "Scheduled for %s")},
        {IDS_SCHEDULED_INFO,
         QT_TRANSLATE_NOOP("Strings", "Scheduled for %s\r\n\r\nTo: %s\r\n\r\n%s")},
        {IDS_SCHEDULED_SENT, QT_TRANSLATE_NOOP("Strings", "scheduled %s, sent %s")},
        {IDS_ASK_CANCEL_SCHEDULED,
         QT_TRANSLATE_NOOP("Strings", "Cancel this message, scheduled for %s? It is not sent.")},
        {IDS_ASK_CANCEL_PHONE_KEEPS,
         QT_TRANSLATE_NOOP("Strings",
                           "The phone already holds this message and will still send it at %s: "
                           "its app cannot take it back. Remove it from the history all the "
                           "same?")},
        {IDS_CANCEL_TOO_LATE,
         QT_TRANSLATE_NOOP("Strings",
                           "This message is being sent now and can no longer be cancelled.")},
        {IDS_NOT_CANCELLED, QT_TRANSLATE_NOOP("Strings", "The message could not be cancelled: %s")},
        {IDS_NOT_SENT_NOW, QT_TRANSLATE_NOOP("Strings", "The message could not be sent now: %s")},
        {IDS_NOT_SCHEDULED,
         QT_TRANSLATE_NOOP("Strings", "This message no longer waits for its time.")},
        {IDS_COUNT_OPTED_OUT, QT_TRANSLATE_N_NOOP("Strings", "%d opted out")},
        {IDS_STATE_OPTED_OUT, QT_TRANSLATE_NOOP("Strings", "Opted out")},
        {IDS_STATE_QUEUED_MEANS + 7,
         QT_TRANSLATE_NOOP("Strings",
                           "The number replied STOP: it gets no messages until they are allowed "
                           "again.")},
        {IDS_COUNT_REPLIES, QT_TRANSLATE_N_NOOP("Strings", "%d replies")},
        {IDS_COUNT_REPLY_ONE, QT_TRANSLATE_NOOP("Strings", "1 reply")},
        {IDS_HISTORY_SUMMARY_REPLIES, QT_TRANSLATE_NOOP("Strings", "%s \u00B7 %s")},
        {IDS_HISTORY_ROW_FAILED, QT_TRANSLATE_NOOP("Strings", "Failed: %s, queued %s, %s")},
        {IDS_TALLY_WORD, QT_TRANSLATE_NOOP("Strings", "%s %d")},
        {IDS_TALLY_OTHER, QT_TRANSLATE_NOOP("Strings", "other %d")},
        {IDS_TALLY_NO_ANSWER, QT_TRANSLATE_NOOP("Strings", "no answer %d")},
        {IDS_NO_ANSWER, QT_TRANSLATE_NOOP("Strings", "no answer")},
        {IDS_TALLY_ROW, QT_TRANSLATE_NOOP("Strings", "Answers: %s")},
        {IDS_RECIPIENT_ROW_REPLY, QT_TRANSLATE_NOOP("Strings", "%s, %s, %s, replied %s: %s")},
        {IDS_DETAIL_REPLY, QT_TRANSLATE_NOOP("Strings", "Reply of %s:")},
        {IDS_DETAIL_REPLIES_NONE, QT_TRANSLATE_NOOP("Strings", "No reply yet.")},
        {IDS_REPLIES, QT_TRANSLATE_NOOP("Strings", "Replies")},
        {IDS_OTHER_REPLIES, QT_TRANSLATE_NOOP("Strings", "Other Replies")},
        {IDS_REPLIES_EMPTY, QT_TRANSLATE_NOOP("Strings", "No reply came yet.")},
        {IDS_OTHER_REPLIES_EMPTY,
         QT_TRANSLATE_NOOP("Strings", "No reply came that answers none of the messages.")},
        {IDS_REPLY_ROW, QT_TRANSLATE_NOOP("Strings", "%s, %s: %s")},
        {IDS_ANSWER_ROW, QT_TRANSLATE_N_NOOP("Strings", "%s, %d recipients")},
        {IDS_ANSWER_GROUP_NAME, QT_TRANSLATE_NOOP("Strings", "%s \u2013 %s")},
        {IDS_ANSWER_NOBODY, QT_TRANSLATE_NOOP("Strings", "No recipient gave this answer.")},
        {IDS_ANSWER_NOT_IN_CONTACTS,
         QT_TRANSLATE_N_NOOP("Strings",
                             "%d of these recipients are no longer in the contacts and were left "
                             "out of the group: %s.")},
        {IDS_ANSWER_NONE_IN_CONTACTS,
         QT_TRANSLATE_NOOP("Strings",
                           "No group was made: none of these recipients is in the contacts any "
                           "more.")},
        {IDS_ASK_OPT_IN,
         QT_TRANSLATE_NOOP("Strings",
                           "%s asked to receive no more messages (replied \"%s\" on %s).\r\n\r\n"
                           "Allow messages to this number again?")},
        {IDS_NOT_OPTED_OUT,
         QT_TRANSLATE_NOOP("Strings", "This recipient did not ask to receive no more messages.")},
        {IDS_OPT_IN_FAILED,
         QT_TRANSLATE_NOOP("Strings", "Messages could not be allowed again: %s")},
        {IDS_ASK_LEAVE_OUT,
         QT_TRANSLATE_N_NOOP("Strings",
                             "%d recipients asked to receive no more messages (they replied STOP) "
                             "and will be left out: %s. Send to the other %d?")},
        {IDS_ASK_LEAVE_OUT_ONE,
         QT_TRANSLATE_NOOP("Strings",
                           "1 recipient asked to receive no more messages (replied STOP) and will "
                           "be left out: %s. Send to the other %d?")},
        {IDS_ALL_OPTED_OUT,
         QT_TRANSLATE_NOOP("Strings",
                           "Nothing was sent: every recipient asked to receive no more messages "
                           "(they replied STOP).")},
        {IDS_SEND_INFO_LEFT_OUT,
         QT_TRANSLATE_N_NOOP("Strings",
                             "\r\n\r\n%d recipients were left out: they asked to receive no more "
                             "messages.")},
        {IDS_SEND_INFO_LEFT_OUT_ONE,
         QT_TRANSLATE_NOOP("Strings",
                           "\r\n\r\n1 recipient was left out: it asked to receive no more "
                           "messages.")},
        {IDS_GROUP_FROM_REPLIES, QT_TRANSLATE_NOOP("Strings", "Group from Replies")},
        {ID_CHOOSE, QT_TRANSLATE_NOOP("Strings", "Choose")},
        {IDS_REASON_DISK_FULL, QT_TRANSLATE_NOOP("Strings", "the disk is full.")},
        {IDS_REASON_ACCESS_DENIED,
         QT_TRANSLATE_NOOP("Strings", "the application folder may not be written.")},
        {IDS_REASON_NOT_A_FILE, QT_TRANSLATE_NOOP("Strings", "it is not a regular file.")},
        {IDS_REASON_FILE_ERROR,
         QT_TRANSLATE_NOOP("Strings", "the file could not be read or written.")},
        {IDS_REASON_TOO_LONG, QT_TRANSLATE_NOOP("Strings", "it is too long.")},
        {ID_EXIT, QT_TRANSLATE_NOOP("Strings", "Exit")},
        {ID_ABOUT, QT_TRANSLATE_NOOP("Strings", "About")},
        {ID_NEW, QT_TRANSLATE_NOOP("Strings", "New")},
        {ID_DELETE, QT_TRANSLATE_NOOP("Strings", "Delete")},
        {ID_NEXT, QT_TRANSLATE_NOOP("Strings", "Next")},
        {ID_CONTACTS, QT_TRANSLATE_NOOP("Strings", "Contacts")},
        {ID_MENU, QT_TRANSLATE_NOOP("Strings", "Menu")},
        {ID_SEND, QT_TRANSLATE_NOOP("Strings", "Send")},
        {ID_OPEN, QT_TRANSLATE_NOOP("Strings", "Open")},
        {ID_DETAILS, QT_TRANSLATE_NOOP("Strings", "Details")},
        {ID_MENU_OK, QT_TRANSLATE_NOOP("Strings", "Done")},
        {ID_MENU_CANCEL, QT_TRANSLATE_NOOP("Strings", "Cancel")},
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

    m_menus.emplace(
        IDR_MENU_MEMBERS,
        MenuTemplate{
            IDR_MENU_MEMBERS,
            {
                Item(ID_MENU_CONTACTS, QT_TRANSLATE_NOOP("Menus", "Contacts")),
                Popup(QT_TRANSLATE_NOOP("Menus", "Menu"),
                      {
                          Item(ID_ADD_FROM_GROUP, QT_TRANSLATE_NOOP("Menus", "Add from Group")),
                          Separator(),
                          Item(ID_DELETE, QT_TRANSLATE_NOOP("Menus", "Delete")),
                          Item(ID_CLEAR, QT_TRANSLATE_NOOP("Menus", "Clear")),
                          Separator(),
                          Item(ID_MENU_CANCEL, QT_TRANSLATE_NOOP("Menus", "Cancel")),
                      }),
            }});
    m_menus.emplace(
        IDR_MENU_COMPOSER,
        MenuTemplate{
            IDR_MENU_COMPOSER,
            {
                Popup(QT_TRANSLATE_NOOP("Menus", "Menu"),
                      {
                          Item(ID_DRAFTS, QT_TRANSLATE_NOOP("Menus", "Drafts")),
                          Item(ID_CLEAR_MESSAGE, QT_TRANSLATE_NOOP("Menus", "Clear Message")),
                          Separator(),
                          Item(ID_ADD_CONTACT, QT_TRANSLATE_NOOP("Menus", "Add Contact")),
                          Item(ID_ADD_FROM_GROUP, QT_TRANSLATE_NOOP("Menus", "Add from Group")),
                          Separator(),
                          Item(ID_CLEAR_RECIPIENTS, QT_TRANSLATE_NOOP("Menus", "Clear Recepients")),
                          Item(ID_DELETE_RECIPIENT, QT_TRANSLATE_NOOP("Menus", "Delete Recepient")),
                          // Last, so that the items above keep their places.
                          Separator(),
                          Popup(QT_TRANSLATE_NOOP("Menus", "Insert Field"),
                                {
                                    Item(ID_INSERT_FIRST_NAME,
                                         QT_TRANSLATE_NOOP("Menus", "First Name")),
                                    Item(ID_INSERT_LAST_NAME,
                                         QT_TRANSLATE_NOOP("Menus", "Last Name")),
                                    Item(ID_INSERT_NAME, QT_TRANSLATE_NOOP("Menus", "Name")),
                                    Item(ID_INSERT_NUMBER, QT_TRANSLATE_NOOP("Menus", "Number")),
                                }),
                          Item(ID_PREVIEW, QT_TRANSLATE_NOOP("Menus", "Preview")),
                          Item(ID_SEND_LATER, QT_TRANSLATE_NOOP("Menus", "Send Later\u2026")),
                      }),
                Item(0, QT_TRANSLATE_NOOP("Menus", "Send")),
            }});
    m_menus.emplace(
        IDR_MENU_HISTORY,
        MenuTemplate{
            IDR_MENU_HISTORY,
            {
                Item(ID_OPEN, QT_TRANSLATE_NOOP("Menus", "Open")),
                Popup(QT_TRANSLATE_NOOP("Menus", "Menu"),
                      {
                          Item(ID_OPEN, QT_TRANSLATE_NOOP("Menus", "Open")),
                          Item(ID_RESEND_FAILED, QT_TRANSLATE_NOOP("Menus", "Resend to Failed")),
                          Item(ID_COPY_TO_MESSAGE, QT_TRANSLATE_NOOP("Menus", "Copy to Message")),
                          Item(ID_SEND_NOW, QT_TRANSLATE_NOOP("Menus", "Send Now")),
                          Item(ID_CANCEL_SCHEDULED, QT_TRANSLATE_NOOP("Menus", "Cancel")),
                          Item(ID_OTHER_REPLIES, QT_TRANSLATE_NOOP("Menus", "Other Replies")),
                          Separator(),
                          Item(ID_DELETE, QT_TRANSLATE_NOOP("Menus", "Delete")),
                      }),
            }});
    m_menus.emplace(
        IDR_MENU_HISTORY_MESSAGE,
        MenuTemplate{
            IDR_MENU_HISTORY_MESSAGE,
            {
                Item(ID_DETAILS, QT_TRANSLATE_NOOP("Menus", "Details")),
                Popup(QT_TRANSLATE_NOOP("Menus", "Menu"),
                      {
                          Item(ID_DETAILS, QT_TRANSLATE_NOOP("Menus", "Details")),
                          Item(ID_RESEND_FAILED, QT_TRANSLATE_NOOP("Menus", "Resend to Failed")),
                          Separator(),
                          Item(ID_REPLIES, QT_TRANSLATE_NOOP("Menus", "Replies")),
                          Item(ID_GROUP_FROM_REPLIES,
                               QT_TRANSLATE_NOOP("Menus", "Group from Replies\u2026")),
                          Item(ID_ALLOW_AGAIN, QT_TRANSLATE_NOOP("Menus", "Allow Messages Again")),
                      }),
            }});
    m_menus.emplace(
        IDR_MENU_REPLIES,
        MenuTemplate{IDR_MENU_REPLIES,
                     {
                         Item(ID_DETAILS, QT_TRANSLATE_NOOP("Menus", "Details")),
                         Popup(QT_TRANSLATE_NOOP("Menus", "Menu"),
                               {
                                   Item(ID_DETAILS, QT_TRANSLATE_NOOP("Menus", "Details")),
                               }),
                     }});

    // Dialog styles as the templates carry them: popup, caption, font given, mostly centred;
    // 0x10000 and 0x20000 are the extra bits some screens carry.
    for (DialogTemplate dialog : {
             MakeDialog(IDD_ABOUTBOX, QT_TRANSLATE_NOOP("Dialogs", "About"), 112, 57, 10,
                        0x80C00840,
                        {
                            IconControl(IDR_MAINFRAME, 7, 7, 20, 20),
                            Control(IDC_STATIC, WC_STATIC, QStringLiteral("Velotext v1.0"), 34, 7,
                                    71, 8, SS_NOPREFIX),
                            Control(IDC_STATIC, WC_STATIC,
                                    QStringLiteral(QT_TRANSLATE_NOOP(
                                        "Dialogs", "Copyright (C) 2026\r\nVelotext developers")),
                                    33, 17, 72, 16, 0),
                        }),
             MakeDialog(
                 IDD_VELOTEXT_DIALOG, QT_TRANSLATE_NOOP("Dialogs", "Velotext"), 116, 105, 16,
                 0x80C00840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 7, 7, 103, 91, kList | WS_TABSTOP),
                 }),
             MakeDialog(IDD_GROUPS, QT_TRANSLATE_NOOP("Dialogs", "Groups"), 116, 104, 10,
                        0x80C10840,
                        {
                            Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83,
                                    kSortedList | WS_TABSTOP),
                        }),
             MakeDialog(IDD_DRAFTS, QT_TRANSLATE_NOOP("Dialogs", "Drafts"), 116, 104, 10,
                        0x80C10840,
                        {
                            Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83,
                                    kSortedList | WS_TABSTOP),
                        }),
             MakeDialog(
                 IDD_HISTORY, QT_TRANSLATE_NOOP("Dialogs", "History"), 116, 104, 10, 0x80C10840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83, kList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_HISTORY_MESSAGE, QT_TRANSLATE_NOOP("Dialogs", "Recipients"), 116, 104, 10,
                 0x80C10840,
                 {
                     Control(IDC_TALLY, WC_STATIC, Text(), 5, 3, 107, 9, SS_NOPREFIX),
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 14, 107, 74, kList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_REPLIES, QT_TRANSLATE_NOOP("Dialogs", "Replies"), 116, 104, 10, 0x80C10840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83, kList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_ANSWERS, QT_TRANSLATE_NOOP("Dialogs", "Group from Replies"), 116, 104, 10,
                 0x80C10840,
                 {
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83, kList | WS_TABSTOP),
                 }),
             MakeDialog(IDD_RECIPIENT_DETAILS, QT_TRANSLATE_NOOP("Dialogs", "Details"), 115, 114,
                        10, 0x80C20840,
                        {
                            Control(IDC_DETAILS, WC_STATIC, Text(), 5, 2, 106, 96, SS_NOPREFIX),
                        }),
             MakeDialog(IDD_NEW_NAME, QT_TRANSLATE_NOOP("Dialogs", "Name"), 131, 93, 10, 0x80C10040,
                        {
                            Control(IDC_NAME, WC_EDIT, Text(), 5, 5, 122, 12,
                                    WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
                        }),
             MakeDialog(IDD_MEMBERS, QT_TRANSLATE_NOOP("Dialogs", "Members"), 116, 104, 10,
                        0x80C00840,
                        {
                            Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 5, 107, 83,
                                    kSortedList | WS_TABSTOP),
                        }),
             MakeDialog(IDD_MEMBER_INFO, QT_TRANSLATE_NOOP("Dialogs", "New Member"), 133, 93, 10,
                        0x80C00040,
                        {
                            Control(IDC_STATIC, WC_STATIC,
                                    QStringLiteral(QT_TRANSLATE_NOOP("Dialogs", "&Member Name:")),
                                    5, 5, 52, 8, 0),
                            Control(IDC_MEMBER_NAME, WC_EDIT, Text(), 5, 17, 124, 12,
                                    WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
                            Control(IDC_STATIC, WC_STATIC,
                                    QStringLiteral(QT_TRANSLATE_NOOP("Dialogs", "&Number:")), 5, 36,
                                    29, 8, 0),
                            Control(IDC_MEMBER_NUMBER, WC_EDIT, Text(), 5, 46, 124, 12,
                                    WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
                        }),
             MakeDialog(
                 IDD_DRAFT_INFO, QT_TRANSLATE_NOOP("Dialogs", "Draft"), 133, 93, 10, 0x80C00040,
                 {
                     Control(IDC_DRAFT_TEXT, WC_EDIT, Text(), 5, 5, 124, 46,
                             WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP),
                     Control(IDC_CHAR_COUNT, WC_STATIC,
                             QStringLiteral(QT_TRANSLATE_NOOP("Dialogs", "%d characters")), 5, 55,
                             124, 8, 0),
                 }),
             MakeDialog(
                 IDD_SEND_STATUS, QT_TRANSLATE_NOOP("Dialogs", "Send Status"), 115, 114, 10,
                 0x80C10840,
                 {
                     Control(IDC_STATIC, WC_STATIC,
                             QStringLiteral(QT_TRANSLATE_NOOP("Dialogs", "Message:")), 5, 2, 40, 8,
                             0),
                     Control(IDC_MESSAGE, WC_EDIT, Text(), 5, 12, 106, 20,
                             WS_BORDER | ES_MULTILINE | WS_VSCROLL | WS_TABSTOP),
                     Control(IDC_SMS_COUNT, WC_STATIC, Text(), 5, 33, 106, 8, SS_NOPREFIX),
                     Control(IDC_STATIC, WC_STATIC,
                             QStringLiteral(QT_TRANSLATE_NOOP("Dialogs", "Recepients (To):")), 5,
                             42, 58, 8, 0),
                     Control(IDC_LIST, WC_LISTVIEW, Text(), 5, 52, 106, 46,
                             WS_BORDER | kSortedList | WS_TABSTOP),
                 }),
             MakeDialog(
                 IDD_SEND_LATER, QT_TRANSLATE_NOOP("Dialogs", "Send Later"), 115, 114, 10,
                 0x80C10840,
                 {
                     Control(IDC_STATIC, WC_STATIC,
                             QStringLiteral(QT_TRANSLATE_NOOP("Dialogs", "&Day:")), 5, 2, 40, 8, 0),
                     Control(IDC_LATER_DAY, WC_EDIT, Text(), 5, 12, 106, 12,
                             WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
                     Control(IDC_LATER_DAY_HINT, WC_STATIC, Text(), 5, 26, 106, 8, SS_NOPREFIX),
                     Control(IDC_STATIC, WC_STATIC,
                             QStringLiteral(QT_TRANSLATE_NOOP("Dialogs", "&Time:")), 5, 38, 40, 8,
                             0),
                     Control(IDC_LATER_TIME, WC_EDIT, Text(), 5, 48, 106, 12,
                             WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
                     Control(IDC_LATER_TIME_HINT, WC_STATIC, Text(), 5, 62, 106, 8, SS_NOPREFIX),
                     Control(IDC_LATER_NOTE, WC_STATIC, Text(), 5, 74, 106, 24, SS_NOPREFIX),
                 }),
             MakeDialog(
                 IDD_SEND_SCHEDULED, QT_TRANSLATE_NOOP("Dialogs", "Send Later"), 115, 114, 10,
                 0x80C20840,
                 {
                     Control(IDC_SCHEDULED_INFO, WC_STATIC, Text(), 5, 2, 106, 96, SS_NOPREFIX),
                 }),
             MakeDialog(
                 IDD_SEND_INFO, QT_TRANSLATE_NOOP("Dialogs", "Send Successful"), 115, 114, 10,
                 0x80C20840,
                 {
                     Control(IDC_SEND_INFO, WC_STATIC,
                             QStringLiteral(QT_TRANSLATE_NOOP(
                                 "Dialogs", "The SMS was successfully added to Pocket Outlook's "
                                            "Outbox folder.\r\n\r\nPocket Outlook was also "
                                            "automatically started so that it can send the "
                                            "message.")),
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
    return it == m_strings.end() ? Text() : QCoreApplication::translate(kStrings, it->second);
}

Text CResourceCatalogue::CountedString(int id, int count) const {
    const auto it = m_strings.find(id);
    return it == m_strings.end()
               ? Text()
               : QCoreApplication::translate(kStrings, it->second, nullptr, count);
}

const DialogTemplate* CResourceCatalogue::Dialog(int id) const {
    const auto it = m_dialogs.find(id);
    if (it == m_dialogs.end())
        return nullptr;
    DialogTemplate shown = it->second;
    shown.caption = Translated(kDialogs, shown.caption);
    for (ControlTemplate& control : shown.controls)
        control.text = Translated(kDialogs, control.text);
    return Kept(&m_shownDialogs[id], std::move(shown), [](const auto& a, const auto& b) {
        if (a.caption != b.caption || a.controls.size() != b.controls.size())
            return false;
        for (std::size_t i = 0; i < a.controls.size(); ++i)
            if (a.controls[i].text != b.controls[i].text)
                return false;
        return true;
    });
}

// The menuId of the result is the number to pass to Menu, which may still answer null.
const MenuBarTemplate* CResourceCatalogue::MenuBar(int id) const {
    const auto it = m_menuBars.find(id);
    return it == m_menuBars.end() ? nullptr : &it->second;
}

const MenuTemplate* CResourceCatalogue::Menu(int id) const {
    const auto it = m_menus.find(id);
    if (it == m_menus.end())
        return nullptr;
    MenuTemplate shown = it->second;
    TranslateItems(&shown.items);
    return Kept(&m_shownMenus[id], std::move(shown), [](const auto& a, const auto& b) {
        return ItemTexts(a.items) == ItemTexts(b.items);
    });
}

// Builds a new engine at each call and caches nothing, so code that draws an icon often does
// better to keep the QIcon.
QIcon CResourceCatalogue::Icon(int id) const {
    const auto it = m_icons.find(id);
    if (it == m_icons.end())
        return {};
    std::unique_ptr<CSvgIconEngine> engine = CSvgIconEngine::FromFiles(it->second);
    // When no engine comes back, the caller gets the same null icon as for an unknown id.
    if (!engine)
        return {};
    // QIcon takes ownership of the engine, so the unique_ptr has to let go of it; otherwise it
    // would be deleted twice.
    return QIcon(engine.release());
}

const IResourceModule& AppResources() {
    // A local static is built at the first call, and the language guarantees that this happens
    // once even if several threads call together. References and template pointers taken from it
    // stay usable until the program shuts down.
    static const CResourceCatalogue catalogue;
    return catalogue;
}
