/*
 * Names the numbers that link the screens to their resources. The catalogue uses them as keys for
 * its tables, templates use them to mark controls, and menus and menu bars use them as commands. A
 * menu bar button also uses its command as the id of its label, so command ids and string ids
 * share one table and must not overlap.
 */
#pragma once

// Resource ids of the catalogue. Strings, icons, menu bars, menus and dialogs have
// separate number spaces, so one number may name several resources.

// Strings
inline constexpr int IDS_APP_NAME = 128;
inline constexpr int IDS_MESSAGE = 129;
inline constexpr int IDS_GROUPS = 130;
inline constexpr int IDS_DRAFTS = 131;
// The text holds a %s that has to be filled in before it is shown.
inline constexpr int IDS_MEMBERS_OF_GROUP = 137;
inline constexpr int IDS_RECIPIENTS = 140;
inline constexpr int IDS_DEFAULT_DRAFT = 141;
inline constexpr int IDS_STATUS_SENDING = 142;
inline constexpr int IDS_STATUS_DONE = 143;
inline constexpr int IDS_STATUS_FAILED = 144;
inline constexpr int IDS_CONFIRM_DELETE_GROUP = 145;
inline constexpr int IDS_CONFIRM_CLEAR = 146;
inline constexpr int IDS_ASK_DELIVERY_NOTIFICATION = 147;
inline constexpr int IDS_SELECT_CONTACT = 148;
// The IDS_SEND_ texts from here to 175 are whole sentences and take no reason, unlike those from
// 160 to 169.
inline constexpr int IDS_SEND_NOT_STORED = 170;
inline constexpr int IDS_SEND_RECIPIENTS_UNREADABLE = 171;
inline constexpr int IDS_SEND_NO_RECIPIENT = 172;
inline constexpr int IDS_SEND_STORE_BUSY = 173;
inline constexpr int IDS_SEND_DISK_FULL = 174;
inline constexpr int IDS_SEND_STORE_UNUSABLE = 175;
// What could not be done with a record file, each with a %s for the reason below
inline constexpr int IDS_DRAFTS_NOT_READ = 160;
inline constexpr int IDS_DRAFT_NOT_SAVED = 161;
inline constexpr int IDS_DRAFT_NOT_DELETED = 162;
inline constexpr int IDS_GROUPS_NOT_READ = 163;
inline constexpr int IDS_GROUP_NOT_SAVED = 164;
inline constexpr int IDS_GROUP_NOT_DELETED = 165;
inline constexpr int IDS_MEMBERS_NOT_READ = 166;
inline constexpr int IDS_MEMBERS_NOT_SAVED = 167;
inline constexpr int IDS_MEMBERS_NOT_DELETED = 168;
inline constexpr int IDS_MESSAGE_NOT_SAVED = 169;
// ... and why
inline constexpr int IDS_REASON_DISK_FULL = 180;
// A reason starts in lower case and ends with a full stop because it completes the sentence it is
// put into: "The draft could not be saved: the disk is full."
inline constexpr int IDS_REASON_ACCESS_DENIED = 181;
inline constexpr int IDS_REASON_NOT_A_FILE = 182;
inline constexpr int IDS_REASON_FILE_ERROR = 183;
inline constexpr int IDS_REASON_TOO_LONG = 184;

// Icons
inline constexpr int IDR_MAINFRAME = 128; // the application icon
inline constexpr int IDI_MESSAGE = 202;
inline constexpr int IDI_DRAFT = 204;
inline constexpr int IDI_GROUP = 205;
inline constexpr int IDI_CONTACT = 222;

// Menu bars; each names the menu resource with the same number
inline constexpr int IDR_MENUBAR_HOME = 201;
// This bar has no menu of its number, so looking up its menu gives null; its buttons open no popup
// and do not need one.
inline constexpr int IDR_MENUBAR_NEW_DELETE = 207;
inline constexpr int IDR_MENUBAR_NEXT_CANCEL = 210;
inline constexpr int IDR_MENUBAR_CONTACTS_CANCEL = 213;
inline constexpr int IDR_MENUBAR_DONE_CANCEL = 215;
// Must stay equal to IDR_MENU_MEMBERS, because a bar finds its menu by its own number.
// IDR_MENUBAR_COMPOSER and IDR_MENU_COMPOSER are tied in the same way.
inline constexpr int IDR_MENUBAR_MEMBERS = 217;
inline constexpr int IDR_MENUBAR_COMPOSER = 224;

// Menus (only these two exist)
inline constexpr int IDR_MENU_MEMBERS = 217;
inline constexpr int IDR_MENU_COMPOSER = 224;

// Dialogs
inline constexpr int IDD_ABOUTBOX = 100;
// The same number as IDS_MESSAGE, which does not clash because dialogs and strings are kept in
// separate tables.
inline constexpr int IDD_VELOTEXT_DIALOG = 129;
inline constexpr int IDD_GROUPS = 130;
inline constexpr int IDD_DRAFTS = 131;
inline constexpr int IDD_NEW_NAME = 209;
inline constexpr int IDD_MEMBERS = 211;
inline constexpr int IDD_MEMBER_INFO = 212;
inline constexpr int IDD_DRAFT_INFO = 214;
inline constexpr int IDD_SEND_STATUS = 220;
inline constexpr int IDD_SEND_INFO = 221;

// Controls
inline constexpr int IDC_STATIC = -1;
// Several dialogs use this id for their list; a control id has to be unique only within its own
// dialog.
inline constexpr int IDC_LIST = 1001;
inline constexpr int IDC_NAME = 1003;
inline constexpr int IDC_MEMBER_NAME = 1004;
inline constexpr int IDC_MEMBER_NUMBER = 1005;
inline constexpr int IDC_DRAFT_TEXT = 1010;
inline constexpr int IDC_CHAR_COUNT = 1011; // dialog 214
// Shares 1011 with IDC_CHAR_COUNT, which works as long as no dialog contains both.
inline constexpr int IDC_SEND_INFO = 1011;  // dialog 221
inline constexpr int IDC_MESSAGE = 1013;

// Commands
inline constexpr int ID_EXIT = 32775;
// A command used on a menu bar needs a string with the same number in the catalogue, or its button
// has an empty label.
inline constexpr int ID_ABOUT = 32776;
inline constexpr int ID_NEW = 32777;
inline constexpr int ID_DELETE = 32778;
inline constexpr int ID_NEXT = 32779;
inline constexpr int ID_CONTACTS = 32780;
inline constexpr int ID_MENU = 32782;
// Appears in both menus and on no bar, so its label is in the menu item and there is no string for
// it.
inline constexpr int ID_ADD_FROM_GROUP = 32783;
inline constexpr int ID_SEND = 32784;
// The item in the members menu; the bar button with the same label sends ID_CONTACTS instead.
inline constexpr int ID_MENU_CONTACTS = 32785;
inline constexpr int ID_CLEAR = 32786;
inline constexpr int ID_DRAFTS = 32787;
inline constexpr int ID_ADD_CONTACT = 32789;
inline constexpr int ID_CLEAR_RECIPIENTS = 32794;
inline constexpr int ID_CLEAR_MESSAGE = 32797;
inline constexpr int ID_DELETE_RECIPIENT = 32798;
// Labelled "Done" on the menu bar, despite the name.
inline constexpr int ID_MENU_OK = 59280;
inline constexpr int ID_MENU_CANCEL = 59281;
