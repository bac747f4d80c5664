#pragma once
// The device login of a change: --user, with the password from --password-file or typed
// at a terminal without echo; else the settings' default credentials for both. The
// password is never written anywhere.

#include "ChangePlan.h"
#include "CliOptions.h"

#include <string>

// False with `error` set when no usable login can be had, or when a part does not fit
// the request's field (a login cut short is a wrong login on every device).
bool ResolveLogin(const CliOptions& options, const std::string& settingsFile, Login& login, std::string& error);
