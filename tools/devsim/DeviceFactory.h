#pragma once
// Devices for the simulator: generated ones of mixed kinds, and explicit ones described
// on the command line as KEY=VAL,... over a generated base.

#include "SimDevice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Most devices one simulator generates: the addresses run out after that.
inline constexpr std::size_t kMaxGeneratedDevices = 64000;

// Device number `index` (from 0): MAC 02:56:44:SS:HH:LL (locally administered; SS from
// the seed, HHLL the index), addresses counting up from 10.9.0.100 (10.9.0.100-253, then
// 10.9.1.1-253, 10.9.2.1-253, ...), and kinds, models, type numbers, versions, licences,
// ports, HTTPS and DHCP settings that vary from device to device.
SimDevice GeneratedDevice(std::size_t index, uint32_t seed);

// Makes generated device `index` static, each setting a change request sets but the
// address going round values of its own from device to device: the netmask by twos, DNS 1
// and the gateway by threes (the gateway within the /24 of its address), HTTPS on in one
// of three, DNS 2 empty in one of three, the ports by fours (80/443, 8080/8443, 81/444,
// 8081/4443), the master by fives.
void VarySettings(std::size_t index, SimDevice& device);

// Applies "key=value,key=value" to `device`. Keys: mac, ip, mask, gw, dns1, dns2, master,
// mode (static|dhcp|1|0), https, http_port, https_port, kind, model, type, version,
// licensed, replies (off: the device ignores change requests). Returns false with `error` set on an unknown key, a bad number or a text too
// long for its field.
bool ApplyDeviceKeys(std::string_view spec, SimDevice& device, std::string& error);
