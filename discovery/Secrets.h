#pragma once
// The device login is a secret: its copies are wiped once their work is done, in a way the
// compiler may not leave out, and while the process holds one it writes no core dump
// (a dump would carry the password to wherever dumps go). One file per system
// (SecretsLinux.cpp, SecretsWin32.cpp).

#include <cstddef>
#include <string>

// Zeroes `size` bytes at `bytes`.
void WipeSecret(void* bytes, std::size_t size);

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
