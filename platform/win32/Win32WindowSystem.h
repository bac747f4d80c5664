#pragma once
// The window system of a Win32 process: modal dialogs made from templates, the busy
// cursor, message boxes, the browser, a text file's editor, the program's folder and its
// one instance.

#include "WindowLayer.h"

class Win32WindowSystem : public CWindowSystem {
public:
    Win32WindowSystem() = default;
    ~Win32WindowSystem() override;   // ends a busy cursor left showing

    int DoModal(int templateId, CWindowEvents& events, CWindow* parent) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void MessageBox(std::u16string_view text, std::u16string_view caption) override;
    void OpenUrl(std::u16string_view url, std::function<void()> failed) override;
    bool OpenTextFile(const std::string& file) override;
    void SetClipboardText(std::u16string_view text) override;
    std::string ProgramFolder() const override;
    // A named mutex (Win32SingleInstance.h), held until the process ends.
    InstanceClaim ClaimInstance() override;

private:
    void* instanceMutex_ = nullptr;   // HANDLE
};
