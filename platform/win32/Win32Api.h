#pragma once
// The Win32 headers as this folder includes them. The window layer comes first: it
// declares the platform's constants (IDOK, BN_CLICKED, LVIS_*, LVS_EX_*, ...) with the
// values of the macros that follow, which would otherwise break those declarations. The
// layer's methods carry the names of functions that <windows.h> turns into macros
// (MessageBox, PostMessage, ...); those macros go, and this folder calls the wide
// functions by their full names.

#include "WindowLayer.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#undef GetDlgItemText
#undef GetOpenFileName
#undef GetSaveFileName
#undef LoadString
#undef MessageBox
#undef PostMessage
#undef SetDlgItemText

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the layer's UTF-16 texts are the platform's wide strings");
static_assert(STATE_UNCHECKED == INDEXTOSTATEIMAGEMASK(1) && STATE_CHECKED == INDEXTOSTATEIMAGEMASK(2));
