#pragma once
// Device number i of a made-up site, for the table's benchmarks: a MAC and an address of
// its own (10.9.x.y upwards), all else alike.

#include "SampleDevice.h"

#include <cstdio>

inline DeviceRecord NumberedDevice(int i)
{
    char mac[32];
    char ip[20];
    std::snprintf(mac, sizeof mac, "02:56:44:%02X:%02X:%02X", (i >> 16) & 0xFF, (i >> 8) & 0xFF, i & 0xFF);
    std::snprintf(ip, sizeof ip, "10.%d.%d.%d", 9 + i / 65536, (i / 256) % 256, i % 256);
    return SampleDevice(mac).ShownAddress(ip).Version("2.4.1").Product(2, 5, 17);
}
