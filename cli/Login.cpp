#include "Login.h"

#include "ApplyChecks.h"
#include "BoundedRead.h"
#include "ConsoleSystem.h"
#include "LocalText.h"
#include "Secrets.h"
#include "Settings.h"

#include <iostream>

namespace {

// The first line of the file: at most the devices' login width, and its line end.
bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error)
{
    std::string text;
    bool othersMayRead = false;
    const BoundedRead read = ReadBounded(path, LOGIN_TEXT_BYTES + 2, text, &othersMayRead);
    if (read == BoundedRead::Unreadable) {
        error = "cannot read the password file " + path;
        return false;
    }
    if (othersMayRead)
        std::cerr << "vantrel-cli: warning: the password file " << path
                  << " may be read by other users; let only its owner read it (chmod 600)\n";
    std::size_t end = text.find('\n');
    const bool lineEnded = end != std::string::npos;
    if (!lineEnded)
        end = text.size();
    if (end > 0 && text[end - 1] == '\r')
        --end;
    const bool tooLong = end > LOGIN_TEXT_BYTES || (!lineEnded && read == BoundedRead::TooLarge);
    const bool hasNul = text.find('\0') < end;
    if (!tooLong && !hasNul)
        password.assign(text, 0, end);
    WipeSecret(text);   // before its storage goes back to the heap
    if (tooLong || hasNul) {
        error = "the password in " + path
              + (tooLong ? " is longer than " : " holds a NUL byte; a password takes at most ")
              + std::to_string(LOGIN_TEXT_BYTES) + " bytes on its first line";
        return false;
    }
    return true;
}

}   // namespace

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
            std::optional<std::string> typed = console::ReadHidden("Password for " + login.user + ": ");
            if (!typed) {
                error = "no password was typed";
                return false;
            }
            login.password = *typed;
            WipeSecret(*typed);
        } else {
            error = "--user wants --password-file when standard input is not a terminal";
            return false;
        }
    }
    if (login.user.size() > LOGIN_TEXT_BYTES || login.password.size() > LOGIN_TEXT_BYTES) {
        error = std::string(login.user.size() > LOGIN_TEXT_BYTES ? "the user name" : "the password")
              + " is too long for the devices: it may take at most " + std::to_string(LOGIN_TEXT_BYTES) + " bytes";
        return false;
    }
    return true;
}
