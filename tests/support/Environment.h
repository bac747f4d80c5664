#pragma once
// Setting and clearing the process's environment variables in tests, the same on Linux
// and Windows.

#include <cstdlib>
#include <string>

// False when the system cannot hold the value: the Windows C library keeps no empty
// variables (setting one removes it).
inline bool SetEnvironment(const char* name, const std::string& value)
{
#ifdef _WIN32
    return !value.empty() && _putenv_s(name, value.c_str()) == 0;
#else
    return ::setenv(name, value.c_str(), 1) == 0;
#endif
}

inline void ClearEnvironment(const char* name)
{
#ifdef _WIN32
    _putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}
