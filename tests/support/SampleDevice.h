#pragma once
// The one way tests make a device's record: every field empty or zero, as ClearRecord
// leaves it, then the fields a test names, each text written as the program writes it.

#include "DeviceRecord.h"
#include "LocalText.h"

#include <cstddef>
#include <cstdint>
#include <string>

class SampleDevice {
public:
    explicit SampleDevice(const std::string& mac)
    {
        ClearRecord(record_);
        Put(record_.mac, mac);
    }

    // The address as an announcement gives it: shown and current alike.
    SampleDevice& Address(const std::string& ip) { return ShownAddress(ip).CurrentAddress(ip); }
    SampleDevice& ShownAddress(const std::string& ip) { return Put(record_.ipAddress, ip); }
    SampleDevice& CurrentAddress(const std::string& ip) { return Put(record_.currentIp, ip); }
    SampleDevice& Netmask(const std::string& text) { return Put(record_.netmask, text); }
    SampleDevice& Gateway(const std::string& text) { return Put(record_.gateway, text); }
    SampleDevice& Dns1(const std::string& text) { return Put(record_.dns1, text); }
    SampleDevice& Dns2(const std::string& text) { return Put(record_.dns2, text); }
    SampleDevice& Master(const std::string& text) { return Put(record_.masterAddress, text); }
    SampleDevice& Version(const std::string& text) { return Put(record_.version, text); }
    SampleDevice& Login(const std::string& user, const std::string& password)
    {
        Put(record_.userId, user);
        return Put(record_.password, password);
    }
    SampleDevice& Mode(int addressMode) { return Set(record_.addressMode, addressMode); }   // 1 static, 0 DHCP
    SampleDevice& Https(bool on) { return Set(record_.httpsEnabled, on ? 1 : 0); }
    SampleDevice& Ports(int http, int https)
    {
        Set(record_.httpPort, http);
        return Set(record_.httpsPort, https);
    }
    SampleDevice& Product(int kind, int model, int typeNumber)
    {
        Set(record_.productKind, kind);
        Set(record_.model, model);
        return Set(record_.typeNumber, typeNumber);
    }
    SampleDevice& Licensed(int licensed) { return Set(record_.licensed, licensed); }
    SampleDevice& ProbeTarget(int target) { return Set(record_.probeTarget, target); }

    // The settings most tests start from: a static device of the test LAN's subnet.
    SampleDevice& OnTheTestLan()
    {
        return Netmask("255.255.255.0").Gateway("10.9.0.254").Dns1("10.9.0.53").Mode(1).Ports(80, 443);
    }

    const DeviceRecord& Record() const { return record_; }
    operator DeviceRecord() const { return record_; }

private:
    template <std::size_t N>
    SampleDevice& Put(char (&field)[N], const std::string& text)
    {
        localtext::WriteField(field, N, text);
        return *this;
    }
    template <typename Field>
    SampleDevice& Set(Field& field, int value)
    {
        field = static_cast<Field>(value);
        return *this;
    }

    DeviceRecord record_;
};
