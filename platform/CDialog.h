#pragma once
// Base of every dialog's rules: the template it is made from, the window system that
// makes it, and the platform's default answers to OK and Cancel.

#include "WindowLayer.h"

#include <string_view>

class CDialog : public CWindowEvents {
public:
    CDialog(CWindowSystem& system, int templateId) : system(system), templateId(templateId) {}

    // Runs the dialog modally over `parent` (none: top-level); returns EndDialog's result.
    int DoModal(CDialog* parent = nullptr)
    {
        return system.DoModal(templateId, *this, parent ? parent->window : nullptr);
    }

    // Button 1 and Enter call OnOK, button 2, Esc and the close box OnCancel; both end
    // the dialog unless a dialog decides otherwise.
    void OnCommand(int id, int notifyCode) override;
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    void EndDialog(int result)
    {
        if (window)
            window->EndDialog(result);
    }

    // A box with an OK button; without a caption of its own it shows the program's name.
    void MessageBox(std::u16string_view text, std::u16string_view caption = {});

    CWindowSystem& system;
    const int templateId;
};

inline constexpr std::u16string_view APPLICATION_NAME = u"Vantrel";

// The busy cursor while it lives.
class CWaitCursor {
public:
    explicit CWaitCursor(CWindowSystem& system) : system_(system) { system_.BeginWaitCursor(); }
    ~CWaitCursor() { system_.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CWindowSystem& system_;
};
