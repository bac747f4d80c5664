#pragma once
// The window system of a Qt process: modal dialogs made from templates, the busy cursor,
// the browser, the program's folder and its one instance.

#include "WindowLayer.h"

#include <memory>

class QApplication;
class QtSingleInstance;

class QtWindowSystem : public CWindowSystem {
public:
    // Takes the application object when it made one; a process that already has one
    // (a test) passes none.
    explicit QtWindowSystem(std::unique_ptr<QApplication> application = nullptr);
    ~QtWindowSystem() override;

    int DoModal(int templateId, CWindowEvents& events, CWindow* parent) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // Through OpenUrlInBrowser, so that tests can record the link (see QtOpenUrl.h).
    void MessageBox(std::u16string_view text, std::u16string_view caption) override;
    void OpenUrl(std::u16string_view url, std::function<void()> failed) override;
    bool OpenTextFile(const std::string& file) override;   // through OpenLocalFile, the same
    void SetClipboardText(std::u16string_view text) override;
    std::string ProgramFolder() const override;
    // The local socket of QtSingleInstance::DefaultSocketPath().
    InstanceClaim ClaimInstance() override;

private:
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QtSingleInstance> instance_;
    int waitCursors_ = 0;
};
