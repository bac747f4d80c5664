#include "Secrets.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {
int held = 0;
UINT errorModeBefore = 0;
}   // namespace

void WipeSecret(void* bytes, std::size_t size)
{
    if (bytes && size)
        SecureZeroMemory(bytes, size);
}

// Its registers are left alone: xmm6 to xmm15 are the caller's to keep on Windows, so
// clearing them would save them on the stack first.
void WipeSecretTraces()
{
    volatile unsigned char unused[64 * 1024];   // deeper than a change run's calls go
    SecureZeroMemory(const_cast<unsigned char*>(unused), sizeof unused);
}

// Windows writes a crash dump through its error reporting: with these modes a fault ends
// the process without that reporting's box or dump.
SecretHeld::SecretHeld()
{
    if (held++ == 0)
        errorModeBefore = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

SecretHeld::~SecretHeld()
{
    if (--held == 0)
        SetErrorMode(errorModeBefore);
}

bool DumpsBlocked() { return (GetErrorMode() & SEM_NOGPFAULTERRORBOX) != 0; }
