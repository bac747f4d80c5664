#pragma once
// Ids of the program's resources: templates, icon and bitmap, and the controls of the
// templates, which the templates and the rules both name by these constants.

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDD_NETWORK = 147;
inline constexpr int IDD_PLAN_START = 149;      // the start address of a plan of MACs only
inline constexpr int IDI_MAINFRAME = 128;       // the program icon
inline constexpr int IDB_HEADER_CHECKS = 140;   // the header's three check-box images

// Main window (template 102).
inline constexpr int IDC_DEVICE_LIST = 1000;
inline constexpr int IDC_SCAN = 1001;
inline constexpr int IDC_CLEAR = 1002;
inline constexpr int IDC_STATUS = 1003;
inline constexpr int IDC_HIDDEN_CLOSE = 1005;
inline constexpr int IDC_USER_ID_LABEL = 1036;
inline constexpr int IDC_PASSWORD_LABEL = 1037;
inline constexpr int IDC_INTERFACE = 1041;
inline constexpr int IDC_FILTER = 1042;
inline constexpr int IDC_USER_ID = 1094;
inline constexpr int IDC_PASSWORD = 1095;
inline constexpr int IDC_NETWORK = 1096;

// Network dialog (template 147).
inline constexpr int IDC_NET_APPLY = 1;    // IDOK
inline constexpr int IDC_NET_CANCEL = 2;   // IDCANCEL
inline constexpr int IDC_NET_HTTPS = 1086;
inline constexpr int IDC_NET_MASTER = 1106;
inline constexpr int IDC_NET_HTTP_PORT = 1107;
inline constexpr int IDC_NET_HTTPS_PORT = 1108;
inline constexpr int IDC_NET_STATIC = 1170;
inline constexpr int IDC_NET_DHCP = 1171;
inline constexpr int IDC_NET_IP = 1175;
inline constexpr int IDC_NET_NETMASK = 1176;
inline constexpr int IDC_NET_GATEWAY = 1177;
inline constexpr int IDC_NET_DNS1 = 1178;
inline constexpr int IDC_NET_DNS2 = 1179;
inline constexpr int IDC_NET_SEQUENTIAL = 1188;

// Start address of a plan (template 149); OK and Cancel are buttons 1 and 2.
inline constexpr int IDC_PLAN_START = 1200;
