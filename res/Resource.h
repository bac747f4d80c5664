#pragma once
// Ids of the program's resources: templates, icon and bitmap.

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDD_NETWORK = 147;
inline constexpr int IDI_MAINFRAME = 128;        // the program icon
inline constexpr int IDB_HEADER_CHECKS = 140;    // the header's three check-box images
