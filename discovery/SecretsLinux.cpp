#include "Secrets.h"

#include <cstring>

#include <sys/prctl.h>

namespace {
int held = 0;
int dumpableBefore = 1;
}   // namespace

void WipeSecret(void* bytes, std::size_t size)
{
    if (bytes && size)
        ::explicit_bzero(bytes, size);
}

SecretHeld::SecretHeld()
{
    if (held++ == 0) {
        dumpableBefore = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
        ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
}

SecretHeld::~SecretHeld()
{
    // Restored, so that tools that read the process's memory by the user's leave (a
    // debugger, the leak checker) work again once no secret is held.
    if (--held == 0 && dumpableBefore > 0)
        ::prctl(PR_SET_DUMPABLE, dumpableBefore, 0, 0, 0);
}

bool DumpsBlocked() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0; }
