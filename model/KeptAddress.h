#pragma once
// An address a listed device holds, and whose it is: what the model tells the checks of a
// change about the devices outside it.

#include <cstdint>
#include <string>

struct KeptAddress {
    uint32_t address;   // first octet highest
    std::u16string mac;
};
