/*
 * Decides which user name and password a change is sent with. ResolveLogin takes the settings'
 * default credentials when --user is absent, and otherwise gets the password through
 * ReadPasswordFile or a hidden prompt. Whatever the source, both parts then pass the same length
 * check, so the login is usable only after a true result.
 */
#include "Login.h"

#include "ApplyChecks.h"
#include "ConsoleSystem.h"
#include "LocalText.h"
#include "Settings.h"

#include <fstream>

namespace {

bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the password file " + path;
        return false;
    }
    // Only the first line counts, so an empty file gives an empty password and still succeeds.
    // Binary mode can leave the \r of a CRLF line end, hence the removal below.
    std::getline(file, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

}  // namespace

bool ResolveLogin(const CliOptions& options, const std::string& settingsFile, Login& login, std::string& error)
{
    if (!options.user) {
        if (options.passwordFile) {
            error = "--password-file wants --user";
            return false;
        }
        login.user = localtext::ToLocal8(ReadDefaultCredentials(settingsFile));
        login.password = login.user;
    } else {
        login.user = *options.user;
        if (options.passwordFile) {
            if (!ReadPasswordFile(*options.passwordFile, login.password, error))
                return false;
        } else if (console::InputIsTerminal()) {
            const std::optional<std::string> typed = console::ReadHidden("Password for " + login.user + ": ");
            if (!typed) {
                error = "no password was typed";
                return false;
            }
            login.password = *typed;
        } else {
            error = "--user wants --password-file when standard input is not a terminal";
            return false;
        }
    }
    // Bytes count, not characters: 49 pass and 50 are refused. When both parts are too long, the
    // message names the user name.
    if (login.user.size() > LOGIN_TEXT_BYTES || login.password.size() > LOGIN_TEXT_BYTES) {
        error = std::string(login.user.size() > LOGIN_TEXT_BYTES ? "the user name" : "the password")
              + " is too long for the devices: it may take at most " + std::to_string(LOGIN_TEXT_BYTES) + " bytes";
        return false;
    }
    return true;
}
