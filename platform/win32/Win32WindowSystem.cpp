#include "Win32WindowSystem.h"

#include "Win32Api.h"
#include "Win32MessageBox.h"
#include "Win32SingleInstance.h"
#include "Win32Text.h"
#include "Win32WaitCursor.h"
#include "Win32Window.h"

#include <shellapi.h>

#include <cstring>

Win32WindowSystem::~Win32WindowSystem()
{
    while (Win32WaitCursor::Showing())
        Win32WaitCursor::End();
    if (instanceMutex_)
        CloseHandle(instanceMutex_);
}

InstanceClaim Win32WindowSystem::ClaimInstance()
{
    HANDLE mutex = nullptr;
    const InstanceClaim claim = ClaimWin32Instance(mutex);
    if (mutex) {
        if (instanceMutex_)
            CloseHandle(instanceMutex_);
        instanceMutex_ = mutex;
    }
    return claim;
}

int Win32WindowSystem::DoModal(int templateId, CWindowEvents& events, CWindow* parent)
{
    // A null parent, or one that is not a Win32Window, gives a null owner, and the dialog then
    // runs without one.
    const auto* owner = dynamic_cast<Win32Window*>(parent);
    Win32Window window(events);
    return window.RunModal(templateId, owner ? owner->Handle() : nullptr);
}

void Win32WindowSystem::BeginWaitCursor() { Win32WaitCursor::Begin(); }

void Win32WindowSystem::EndWaitCursor() { Win32WaitCursor::End(); }

void Win32WindowSystem::MessageBox(std::u16string_view text, std::u16string_view caption)
{
    ShowMessageBox(nullptr, text, caption, MB_OK);
}

void Win32WindowSystem::OpenUrl(std::u16string_view url, std::function<void()> failed)
{
    // Above 32 is success; at or below it, an error such as SE_ERR_NOASSOC (no browser).
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", ToWide(url).c_str(), nullptr, nullptr, SW_SHOW));
    if (result <= 32 && failed)
        failed();
}

bool Win32WindowSystem::OpenTextFile(const std::string& file)
{
    // ShellExecute's results above 32 are success. A type without a program of its own
    // (.conf on most PCs) opens in Notepad, which every Windows has.
    const std::wstring name = WideFromUtf8(file);
    const auto opened = [](HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; };
    if (opened(ShellExecuteW(nullptr, L"open", name.c_str(), nullptr, nullptr, SW_SHOWNORMAL)))
        return true;
    const std::wstring quoted = L"\"" + name + L"\"";
    return opened(ShellExecuteW(nullptr, L"open", L"notepad.exe", quoted.c_str(), nullptr, SW_SHOWNORMAL));
}

std::string Win32WindowSystem::ProgramFolder() const
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);   // cut short: ask again with more room
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return Utf8FromWide(std::wstring_view(path).substr(0, slash == std::wstring::npos ? 0 : slash));
}

void Win32WindowSystem::SetClipboardText(std::u16string_view text)
{
    const std::wstring wide = ToWide(text);
    // The terminating null is counted, as CF_UNICODETEXT requires: two characters take 6 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, wide.c_str(), bytes);
        GlobalUnlock(memory);
    }
    // Until SetClipboardData succeeds the block belongs to this function, so each failure after
    // allocation has to free it.
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);   // the clipboard took it only on success
    CloseClipboard();
}
