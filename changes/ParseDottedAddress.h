#pragma once
// Reads a dotted address text into a 32-bit number, first part in the high byte, the way
// the devices' own tools always have: lenient, so that what older versions accepted
// still gives the same number.

#include <cstdint>

// At most the first 19 characters are read. Runs of dots count as one separator and
// leading or trailing dots give no part; each part is read like atoi (leading white
// space and a sign allowed, stops at the first non-digit, saturates at the int range);
// missing parts are 0 and parts after the fourth are ignored. The parts are combined
// without range checks in wrapping 32-bit arithmetic, so 10.0.0.300 reads as 10.0.1.44.
uint32_t ParseDottedAddress(const char* text);
