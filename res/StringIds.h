#pragma once
// The string table's ids (Strings.h), by name: code names a text's id, never its words.
// 101 to 146 are the program's historic ids; the rest are grouped by where they show.

// The historic entries.
inline constexpr int IDS_ABOUTBOX = 101;   // the About item of the window menu
inline constexpr int IDS_COL_ADDRESS = 102;
inline constexpr int IDS_SOCKETS_FAILED = 103;
inline constexpr int IDS_COL_VERSION = 117;
inline constexpr int IDS_COL_MODEL = 118;
inline constexpr int IDS_NOT_AVAILABLE = 120;   // "N/A"
inline constexpr int IDS_COL_PRODUCT = 133;
inline constexpr int IDS_COL_NO = 141;
inline constexpr int IDS_COL_TYPE = 142;
inline constexpr int IDS_COL_RESULT = 145;
inline constexpr int IDS_COL_LICENSED = 146;

// 200: the dialog templates' captions, labels and buttons.
inline constexpr int IDS_T_ABOUT_CAPTION = 200;
inline constexpr int IDS_T_ABOUT_VERSION = 201;
inline constexpr int IDS_T_OK = 202;
inline constexpr int IDS_T_MAIN_CAPTION = 203;
inline constexpr int IDS_T_SCAN = 204;
inline constexpr int IDS_T_NETWORK = 205;   // the button, the dialog's caption, its frame
inline constexpr int IDS_T_CLOSE = 206;
inline constexpr int IDS_T_STOPPED = 207;
inline constexpr int IDS_T_USER_ID = 208;
inline constexpr int IDS_T_PASSWORD = 209;
inline constexpr int IDS_T_CLEAR = 210;
inline constexpr int IDS_T_FILTER = 211;
inline constexpr int IDS_T_APPLY = 212;
inline constexpr int IDS_T_CANCEL = 213;
inline constexpr int IDS_T_DHCP_LABEL = 214;
inline constexpr int IDS_T_STATIC = 215;
inline constexpr int IDS_T_DHCP = 216;
inline constexpr int IDS_T_IP_ADDRESS = 217;
inline constexpr int IDS_T_NETMASK = 218;
inline constexpr int IDS_T_GATEWAY = 219;
inline constexpr int IDS_T_DNS1 = 220;
inline constexpr int IDS_T_DNS2 = 221;
inline constexpr int IDS_T_MASTER_ADDRESS = 222;
inline constexpr int IDS_T_PORT = 223;
inline constexpr int IDS_T_HTTP_PORT = 224;
inline constexpr int IDS_T_HTTPS_PORT = 225;
inline constexpr int IDS_T_SEQUENTIAL = 226;
inline constexpr int IDS_T_MASTER = 227;
inline constexpr int IDS_T_HTTPS = 228;

// 300: the main window: its buttons' changing texts, status line and questions.
inline constexpr int IDS_STOP = 300;
inline constexpr int IDS_SENDING_PROGRESS = 301;   // %1 sent of %2
inline constexpr int IDS_LOGIN_TOO_LONG = 302;     // %1 the field, %2 bytes
inline constexpr int IDS_PASSWORD = 303;
inline constexpr int IDS_USER_ID = 304;
inline constexpr int IDS_STOPPED_BEFORE_TURN = 305;
inline constexpr int IDS_NOT_SENT_STOPPED = 306;
inline constexpr int IDS_INTERFACE_GONE = 307;   // %1 interface; %2 to %5 successful, failed, no reply, not sent
inline constexpr int IDS_SWITCH_DROP = 308;      // %1 unsent of %2
inline constexpr int IDS_SWITCH_STOP_WAITING = 309;
inline constexpr int IDS_CLOSE_DROP = 310;    // %1 unsent of %2
inline constexpr int IDS_COUNT_SHOWN = 311;   // %1 shown of %2
inline constexpr int IDS_DEVICE_ONE = 312;
inline constexpr int IDS_DEVICE_MANY = 313;
inline constexpr int IDS_CHECKED = 314;       // %1 checked
inline constexpr int IDS_LIST_FULL = 315;     // %1 the cap
inline constexpr int IDS_BIND_SERVER = 316;   // %1 address, %2 target
inline constexpr int IDS_NO_GATEWAY = 317;
inline constexpr int IDS_ERROR_CAPTION = 318;     // %1 error number
inline constexpr int IDS_OUTSIDE_SUBNET = 319;    // %1 network, %2 prefix
inline constexpr int IDS_SAME_ADDRESS_AS = 320;   // %1 the other device
inline constexpr int IDS_REASON = 321;            // %1 outcome, %2 why
inline constexpr int IDS_ANSWERS_DROPPED = 322;   // %1 answers the system dropped
inline constexpr int IDS_INTERRUPTED = 330;
inline constexpr int IDS_NOT_SENT_INTERRUPTED = 331;
inline constexpr int IDS_STOPPED_WAITING = 332;
inline constexpr int IDS_NO_REPLY_STOPPED_WAITING = 333;

// 340: the row menu and the export.
inline constexpr int IDS_MENU_OPEN_HTTP = 340;
inline constexpr int IDS_MENU_OPEN_HTTPS = 341;   // %1 port
inline constexpr int IDS_MENU_COPY_MAC = 342;
inline constexpr int IDS_MENU_COPY_ADDRESS = 343;
inline constexpr int IDS_MENU_COPY_ROW = 344;
inline constexpr int IDS_MENU_EXPORT = 345;
inline constexpr int IDS_MENU_COPY_CHANGE_LOG = 346;   // %1 the file
inline constexpr int IDS_EXPORT_CAPTION = 347;
inline constexpr int IDS_EXPORT_FILTER = 348;
inline constexpr int IDS_EXPORT_FAILED = 349;
inline constexpr int IDS_MENU_EDIT_SETTINGS = 350;      // %1 the user's settings file
inline constexpr int IDS_SETTINGS_NOT_MADE = 351;       // %1 the same
inline constexpr int IDS_SETTINGS_NOT_OPENED = 352;     // %1 the same
inline constexpr int IDS_CHANGE_LOG_NOT_A_FILE = 353;   // %1 the change log
inline constexpr int IDS_MENU_APPLY_PLAN = 354;
inline constexpr int IDS_PLAN_CAPTION = 355;
inline constexpr int IDS_MENU_AS_BUILT = 356;
inline constexpr int IDS_AS_BUILT_CAPTION = 357;
inline constexpr int IDS_MENU_RETRY_CHANGE = 358;   // %1 devices
inline constexpr int IDS_RETRY_QUESTION = 359;      // %1 devices

// 360: a plan file opened in the window.
inline constexpr int IDS_PLAN_UNREADABLE = 360;     // %1 the file
inline constexpr int IDS_PLAN_TOO_LARGE = 361;      // %1 the file
inline constexpr int IDS_PLAN_FAULTS = 362;         // %1 the file, %2 the faults
inline constexpr int IDS_PLAN_NOT_LISTED = 363;     // %1 a MAC of the plan
inline constexpr int IDS_PLAN_NOTHING_SENT = 364;   // %1 the refusals and findings
inline constexpr int IDS_PLAN_SEND_MANY = 365;      // %1 how many
inline constexpr int IDS_PLAN_SEND_ONE = 366;
inline constexpr int IDS_PLAN_PLANNED_CELL = 367;   // %1 the settings it changes
inline constexpr int IDS_PLAN_NO_CHANGE_CELL = 368;
inline constexpr int IDS_PLAN_WHILE_SENDING = 369;
inline constexpr int IDS_PLAN_NO_DEVICE = 370;   // %1 the MACs left out
inline constexpr int IDS_PLAN_START_CAPTION = 371;
inline constexpr int IDS_PLAN_START_LABEL = 372;
inline constexpr int IDS_PLAN_START_NOTE = 373;

// 400: the Network dialog.
inline constexpr int IDS_TICK_SEQUENTIAL = 400;
inline constexpr int IDS_SEND_SETTINGS_ANYWAY = 402;   // %1 the findings
inline constexpr int IDS_SENDING_CELL = 403;
inline constexpr int IDS_VARIES = 404;                 // %1 values: the grey text of a box the devices differ in
inline constexpr int IDS_VARIES_TIP = 405;             // %1 values, %2 the values listed
inline constexpr int IDS_VARIES_MODE_TIP = 406;        // %1 values, %2 the values listed
inline constexpr int IDS_VARIES_HTTPS_TIP = 407;       // %1 devices on, %2 devices off
inline constexpr int IDS_VARIES_MORE = 408;            // %1 values not listed
inline constexpr int IDS_SEND_SETTINGS = 409;          // %1 the summary
inline constexpr int IDS_SEND_SETTINGS_WARNED = 410;   // %1 the summary, %2 the findings

// 500: the change checks (shared with vantrel-cli, which asks for English).
inline constexpr int IDS_FIELD_IP_ADDRESS = 500;   // 500 to 507: the fields, in ChangeField order
inline constexpr int IDS_FIELD_NETMASK = 501;
inline constexpr int IDS_FIELD_GATEWAY = 502;
inline constexpr int IDS_FIELD_DNS1 = 503;
inline constexpr int IDS_FIELD_DNS2 = 504;
inline constexpr int IDS_FIELD_MASTER_ADDRESS = 505;
inline constexpr int IDS_FIELD_HTTP_PORT = 506;
inline constexpr int IDS_FIELD_HTTPS_PORT = 507;
inline constexpr int IDS_START_ADDRESS_REFUSAL = 510;
inline constexpr int IDS_ADDRESS_TEXT_TOO_LONG = 511;   // %1 field, %2 bytes
inline constexpr int IDS_PORT_RANGE = 512;              // %1 field
inline constexpr int IDS_DEVICE_SENTENCE = 513;         // %1 MAC, %2 sentence
inline constexpr int IDS_PORT_NOT_ZERO = 514;           // %1 field
inline constexpr int IDS_NOT_DOTTED = 515;              // %1 field, %2 text
inline constexpr int IDS_NOT_NETMASK = 516;             // %1 text
inline constexpr int IDS_NETWORK_ADDRESS = 517;         // %1 address, %2 subnet, %3 prefix
inline constexpr int IDS_BROADCAST_ADDRESS = 518;       // the same
inline constexpr int IDS_GATEWAY_OUTSIDE = 519;         // %1 MAC, %2 gateway, %3 subnet, %4 prefix, %5 address
inline constexpr int IDS_SAME_NEW_ADDRESS = 520;        // %1 devices, %2 address
inline constexpr int IDS_ADDRESS_HELD = 521;            // %1 MAC, %2 address, %3 holder
inline constexpr int IDS_LINES_MORE = 525;              // %1 count
inline constexpr int IDS_OWN_ADDRESS = 527;             // %1 MAC, %2 address, %3 interface

// 540: the change's summary, one sentence per setting (shared with vantrel-cli).
inline constexpr int IDS_FIELD_MODE = 540;
inline constexpr int IDS_FIELD_HTTPS = 541;
inline constexpr int IDS_VALUE_STATIC = 542;
inline constexpr int IDS_VALUE_DHCP = 543;
inline constexpr int IDS_VALUE_ON = 544;
inline constexpr int IDS_VALUE_OFF = 545;
inline constexpr int IDS_VALUE_NONE = 546;         // an empty text
inline constexpr int IDS_SUMMARY_SINGLE = 547;     // %1 setting, %2 new value, %3 value now
inline constexpr int IDS_SUMMARY_ONE = 548;        // %1 setting, %2 new value, %3 whom, %4 how many change
inline constexpr int IDS_SUMMARY_VALUES = 549;     // %1 setting, %2 values, %3 first, %4 last, %5 whom, %6 the same
inline constexpr int IDS_SUMMARY_ALL = 550;        // %1 devices
inline constexpr int IDS_SUMMARY_SOME = 551;       // %1 devices of %2
inline constexpr int IDS_SUMMARY_NOW_ONE = 552;    // %1 devices, %2 their value now
inline constexpr int IDS_SUMMARY_NOW_MANY = 553;   // %1 devices
inline constexpr int IDS_SUMMARY_NOTHING = 554;

// 600: the engine's failures (shared with vantrel-cli).
inline constexpr int IDS_ERR_SOCKET_OPT = 600;
inline constexpr int IDS_ERR_BIND_IN_USE = 601;
inline constexpr int IDS_ERR_BIND = 602;   // %1 address, %2 the system's reason
inline constexpr int IDS_ERR_MEMORY = 603;
inline constexpr int IDS_ERR_RECV = 604;
inline constexpr int IDS_ERR_SEND = 605;   // %1 address, %2 the system's reason

// 700: the device table's cells.
inline constexpr int IDS_YES = 700;
inline constexpr int IDS_NO = 701;
inline constexpr int IDS_CHANGE_APPLIED = 702;
inline constexpr int IDS_CHANGE_REFUSED = 703;
inline constexpr int IDS_NO_REPLY = 704;
inline constexpr int IDS_NOT_SENT = 705;
inline constexpr int IDS_COL_MAC = 706;
inline constexpr int IDS_CHANGE_REFUSED_TIP = 707;   // %1 the device's result number
inline constexpr int IDS_NOT_QUEUED = 708;

// 800: notes on the settings file (the status line; vantrel-cli's standard error).
inline constexpr int IDS_NOTE_NUMBER_SETTING = 800;     // %1 key, %2 least, %3 most, %4 fallback
inline constexpr int IDS_NOTE_LANGUAGE_SETTING = 801;   // %1 key

// The window system's own words, in the chosen language rather than the system's: the
// buttons of message boxes, the window menu where the toolkit draws it, and the box of a
// link that could not be opened.
inline constexpr int IDS_BOX_YES = 900;
inline constexpr int IDS_BOX_NO = 901;
inline constexpr int IDS_WINDOW_RESTORE = 902;
inline constexpr int IDS_WINDOW_MINIMIZE = 903;
inline constexpr int IDS_WINDOW_MAXIMIZE = 904;
inline constexpr int IDS_WINDOW_CLOSE = 905;
inline constexpr int IDS_LINK_NOT_OPENED = 906;   // %1 the link
inline constexpr int IDS_WINDOW_MOVE = 907;
inline constexpr int IDS_WINDOW_SIZE = 908;
