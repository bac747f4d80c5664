#pragma once
// The device login is a secret: its copies are wiped once their work is done, in a way the
// compiler may not leave out, and while the process holds one it writes no core dump
// (a dump would carry the password to wherever dumps go). One file per system
// (SecretsLinux.cpp, SecretsWin32.cpp).

#include <cstddef>
#include <string>

// Zeroes `size` bytes at `bytes`, and on Linux the vector registers, which the copy
// routines leave holding what they moved (see WipeSecretTraces).
void WipeSecret(void* bytes, std::size_t size);

// Zeroes what copying a secret may have left outside any variable, once its copies are
// wiped: the vector registers (Linux), and the unused stack below the caller, where stale
// frames stay and where the system saves every register on a lazy symbol binding or a
// signal. Call it on the thread that handled the secret, from a frame above that work.
void WipeSecretTraces();

template <typename Char>
void WipeSecret(std::basic_string<Char>& text)
{
    WipeSecret(text.data(), text.size() * sizeof(Char));
    text.clear();
}

// While one of these lives, the process is kept from dumping its memory; the last one
// gone gives the system's choice back. Made and ended on one thread, the owner's.
class SecretHeld {
public:
    SecretHeld();
    ~SecretHeld();
    SecretHeld(const SecretHeld&) = delete;
    SecretHeld& operator=(const SecretHeld&) = delete;
};

// Whether the process is kept from writing a core dump now (for tests). The system may
// block dumps on its own; a SecretHeld's end gives that state back.
bool DumpsBlocked();
