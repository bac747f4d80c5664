#pragma once
// Setting and clearing the process's environment variables in tests, the same on Linux
// and Windows.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Sets variables (none: removes them) for one test and puts the process's own values
// back when it ends.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                SetEnvironment(it->first.c_str(), *it->second);
            else
                ClearEnvironment(it->first.c_str());
        }
    }
    void Set(const char* name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            SetEnvironment(name, *value);
        else
            ClearEnvironment(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
