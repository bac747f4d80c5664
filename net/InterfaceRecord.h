#pragma once
// One usable local IPv4 address of one adapter, with the texts the window shows and
// hands to the engine. UTF-16, NUL-terminated, zero-filled at creation.

#include <cstdint>

struct InterfaceRecord {
    int32_t ifIndex = 0;
    char16_t adapterName[1024] = {};
    char16_t label[512] = {};   // "DESC ( ADDR ) "
    int32_t dhcpEnabled = 0;
    char16_t macText[30] = {};   // "%.2X:%.2X:%.2X:%.2X:%.2X:%.2X"
    char16_t ipText[33] = {};
    char16_t maskText[33] = {};
    char16_t gatewayText[33] = {};
    char16_t dhcpServerText[33] = {};   // only when dhcpEnabled
};
