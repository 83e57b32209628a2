#pragma once

// Resource ids of the catalogue. Strings, icons, menu bars, menus and dialogs have
// separate number spaces, so one number may name several resources.

// Strings
inline constexpr int IDS_APP_NAME = 128;
inline constexpr int IDS_MESSAGE = 129;
inline constexpr int IDS_GROUPS = 130;
inline constexpr int IDS_DRAFTS = 131;
inline constexpr int IDS_HISTORY = 133;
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
inline constexpr int IDS_MESSAGE_NOT_READ = 190;
inline constexpr int IDS_DRAFT_NOT_READ = 191;
inline constexpr int IDS_RECIPIENT_NOT_ADDED = 192;
inline constexpr int IDS_GROUP_NOT_ADDED = 193;
inline constexpr int IDS_RECIPIENTS_NOT_CLEARED = 194;
inline constexpr int IDS_RECIPIENT_NOT_DELETED = 195;
// The history of what was sent
inline constexpr int IDS_HISTORY_EMPTY = 230;
inline constexpr int IDS_COUNT_WAITING = 231;
inline constexpr int IDS_COUNT_SENT = 232;
inline constexpr int IDS_COUNT_DELIVERED = 233;
inline constexpr int IDS_COUNT_FAILED = 234;
inline constexpr int IDS_COUNT_UNCONFIRMED = 235;
inline constexpr int IDS_COUNT_DUPLICATE = 236;
inline constexpr int IDS_COUNT_NONE = 237;
inline constexpr int IDS_STATE_QUEUED = 240; // one per state, in the order of ShownState
inline constexpr int IDS_STATE_HANDED = 241;
inline constexpr int IDS_STATE_SENT = 242;
inline constexpr int IDS_STATE_DELIVERED = 243;
inline constexpr int IDS_STATE_FAILED = 244;
inline constexpr int IDS_STATE_UNCONFIRMED = 245;
inline constexpr int IDS_STATE_DUPLICATE = 246;
inline constexpr int IDS_STATE_QUEUED_MEANS = 250; // what each state means, in the same order
inline constexpr int IDS_DETAIL_NUMBER = 260;
inline constexpr int IDS_DETAIL_STATE = 261;
inline constexpr int IDS_DETAIL_REASON = 262;
inline constexpr int IDS_DETAIL_ATTEMPTS = 263;
inline constexpr int IDS_DETAIL_QUEUED_AT = 264;
inline constexpr int IDS_DETAIL_CHANGED_AT = 265;
inline constexpr int IDS_DETAIL_NEXT_ATTEMPT = 266;
inline constexpr int IDS_HISTORY_ROW = 267;
inline constexpr int IDS_RECIPIENT_ROW = 268;
inline constexpr int IDS_ASK_RESEND = 270;
inline constexpr int IDS_ASK_RESEND_ONE = 271;
inline constexpr int IDS_ASK_RESEND_UNCONFIRMED = 272;
inline constexpr int IDS_ASK_RESEND_UNCONFIRMED_ONE = 273;
inline constexpr int IDS_NOTHING_TO_RESEND = 274;
inline constexpr int IDS_ASK_REPLACE_MESSAGE = 275;
inline constexpr int IDS_ASK_DELETE_MESSAGE = 276;
inline constexpr int IDS_MESSAGE_STILL_SENDING = 277;
inline constexpr int IDS_HISTORY_NOT_READ = 278;
inline constexpr int IDS_HISTORY_NOT_DELETED = 279;
inline constexpr int IDS_REASON_STORE_DAMAGED = 280;
inline constexpr int IDS_REASON_STORE_NEWER = 281;
inline constexpr int IDS_REASON_STORE_BUSY = 282;
inline constexpr int IDS_REASON_STORE_UNREADABLE = 283;
inline constexpr int IDS_MESSAGE_GONE = 284;
inline constexpr int IDS_COUNT_OPTED_OUT = 238;
inline constexpr int IDS_STATE_OPTED_OUT = 247;
// Replies and the answers they give
inline constexpr int IDS_COUNT_REPLIES = 400;
inline constexpr int IDS_COUNT_REPLY_ONE = 401;
inline constexpr int IDS_HISTORY_ROW_FAILED = 402;
inline constexpr int IDS_TALLY_WORD = 403;
inline constexpr int IDS_TALLY_OTHER = 404;
inline constexpr int IDS_TALLY_NO_ANSWER = 405;
inline constexpr int IDS_NO_ANSWER = 406;
inline constexpr int IDS_TALLY_ROW = 407;
inline constexpr int IDS_RECIPIENT_ROW_REPLY = 408;
inline constexpr int IDS_DETAIL_REPLY = 409;
inline constexpr int IDS_REPLIES = 410;
inline constexpr int IDS_OTHER_REPLIES = 411;
inline constexpr int IDS_REPLIES_EMPTY = 412;
inline constexpr int IDS_OTHER_REPLIES_EMPTY = 413;
inline constexpr int IDS_REPLY_ROW = 414;
inline constexpr int IDS_ANSWER_ROW = 415;
inline constexpr int IDS_ANSWER_GROUP_NAME = 416;
inline constexpr int IDS_ANSWER_NOBODY = 417;
inline constexpr int IDS_ANSWER_NOT_IN_CONTACTS = 418;
inline constexpr int IDS_ANSWER_NONE_IN_CONTACTS = 419;
inline constexpr int IDS_ASK_OPT_IN = 420;
inline constexpr int IDS_NOT_OPTED_OUT = 421;
inline constexpr int IDS_OPT_IN_FAILED = 422;
inline constexpr int IDS_ASK_LEAVE_OUT = 423;
inline constexpr int IDS_ASK_LEAVE_OUT_ONE = 424;
inline constexpr int IDS_ALL_OPTED_OUT = 425;
inline constexpr int IDS_SEND_INFO_LEFT_OUT = 426;
inline constexpr int IDS_SEND_INFO_LEFT_OUT_ONE = 427;
inline constexpr int IDS_GROUP_FROM_REPLIES = 428;
inline constexpr int IDS_DETAIL_REPLIES_NONE = 429;
inline constexpr int IDS_HISTORY_SUMMARY_REPLIES = 430;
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
inline constexpr int IDI_HISTORY = 206;
inline constexpr int IDI_CONTACT = 222;
inline constexpr int IDI_MESSAGE_FAILED = 230;
inline constexpr int IDI_REPLY = 231;

// Menu bars; each names the menu resource with the same number
inline constexpr int IDR_MENUBAR_HOME = 201;
inline constexpr int IDR_MENUBAR_NEW_DELETE = 207;
inline constexpr int IDR_MENUBAR_NEXT_CANCEL = 210;
inline constexpr int IDR_MENUBAR_CONTACTS_CANCEL = 213;
inline constexpr int IDR_MENUBAR_DONE_CANCEL = 215;
inline constexpr int IDR_MENUBAR_MEMBERS = 217;
inline constexpr int IDR_MENUBAR_COMPOSER = 224;
inline constexpr int IDR_MENUBAR_HISTORY = 226;
inline constexpr int IDR_MENUBAR_HISTORY_MESSAGE = 227;
inline constexpr int IDR_MENUBAR_REPLIES = 240;

// Menus (only these exist)
inline constexpr int IDR_MENU_MEMBERS = 217;
inline constexpr int IDR_MENU_COMPOSER = 224;
inline constexpr int IDR_MENU_HISTORY = 226;
inline constexpr int IDR_MENU_HISTORY_MESSAGE = 227;
inline constexpr int IDR_MENU_REPLIES = 240;

// Dialogs
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_VELOTEXT_DIALOG = 129;
inline constexpr int IDD_GROUPS = 130;
inline constexpr int IDD_DRAFTS = 131;
inline constexpr int IDD_HISTORY = 133;
inline constexpr int IDD_HISTORY_MESSAGE = 134;
inline constexpr int IDD_RECIPIENT_DETAILS = 135;
inline constexpr int IDD_REPLIES = 150;
inline constexpr int IDD_ANSWERS = 151;
inline constexpr int IDD_NEW_NAME = 209;
inline constexpr int IDD_MEMBERS = 211;
inline constexpr int IDD_MEMBER_INFO = 212;
inline constexpr int IDD_DRAFT_INFO = 214;
inline constexpr int IDD_SEND_STATUS = 220;
inline constexpr int IDD_SEND_INFO = 221;

// Controls
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDC_LIST = 1001;
inline constexpr int IDC_NAME = 1003;
inline constexpr int IDC_MEMBER_NAME = 1004;
inline constexpr int IDC_MEMBER_NUMBER = 1005;
inline constexpr int IDC_DRAFT_TEXT = 1010;
inline constexpr int IDC_CHAR_COUNT = 1011; // dialog 214
inline constexpr int IDC_SEND_INFO = 1011;  // dialog 221
inline constexpr int IDC_MESSAGE = 1013;
inline constexpr int IDC_DETAILS = 1014; // dialog 135
inline constexpr int IDC_TALLY = 1030;   // dialog 134

// Commands
inline constexpr int ID_EXIT = 32775;
inline constexpr int ID_ABOUT = 32776;
inline constexpr int ID_NEW = 32777;
inline constexpr int ID_DELETE = 32778;
inline constexpr int ID_NEXT = 32779;
inline constexpr int ID_CONTACTS = 32780;
inline constexpr int ID_MENU = 32782;
inline constexpr int ID_ADD_FROM_GROUP = 32783;
inline constexpr int ID_SEND = 32784;
inline constexpr int ID_MENU_CONTACTS = 32785;
inline constexpr int ID_CLEAR = 32786;
inline constexpr int ID_DRAFTS = 32787;
inline constexpr int ID_ADD_CONTACT = 32789;
inline constexpr int ID_CLEAR_RECIPIENTS = 32794;
inline constexpr int ID_CLEAR_MESSAGE = 32797;
inline constexpr int ID_DELETE_RECIPIENT = 32798;
inline constexpr int ID_OPEN = 32800;
inline constexpr int ID_RESEND_FAILED = 32801;
inline constexpr int ID_COPY_TO_MESSAGE = 32802;
inline constexpr int ID_DETAILS = 32803;
inline constexpr int ID_REPLIES = 32870;
inline constexpr int ID_GROUP_FROM_REPLIES = 32871;
inline constexpr int ID_ALLOW_AGAIN = 32872;
inline constexpr int ID_OTHER_REPLIES = 32873;
inline constexpr int ID_CHOOSE = 32874;
// Labelled "Done" on the menu bar, despite the name.
inline constexpr int ID_MENU_OK = 59280;
inline constexpr int ID_MENU_CANCEL = 59281;
