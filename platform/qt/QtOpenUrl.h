#pragma once
// Opening a link in the desktop's browser, and knowing when none took it, or a file in
// its program. Tests put a recorder in place of the desktop so that a link can be checked
// without starting anything.

#include <QString>

#include <functional>
#include <utility>

// Receives the link that would have been opened; false stands for "no browser took it".
using UrlSink = std::function<bool(const QString& url)>;

// Hands `url` to the desktop's default browser, or to the sink when one is set. `failed`
// runs on the UI thread when no browser took it: at once, or when the desktop's opener
// (xdg-open) ends with a failure soon after it started.
void OpenUrlInBrowser(const QString& url, std::function<void()> failed = {});

// The openers started and not yet ended and gone (a test waits for none).
int OpenersRunning();

// Hands the local `file` to the desktop's program for its type (xdg-open's choice, a text
// editor for a settings file), as a file: link; to the sink, when one is set, as that
// link. False when the desktop could start none.
bool OpenLocalFile(const QString& file);

// Replaces the sink and returns the previous one; an empty sink brings back the browser.
UrlSink SetUrlSink(UrlSink sink);

// Puts a sink in place for its lifetime, then brings back the one before.
class ScopedUrlSink {
public:
    explicit ScopedUrlSink(UrlSink sink) : previous_(SetUrlSink(std::move(sink))) {}
    ~ScopedUrlSink() { SetUrlSink(std::move(previous_)); }
    ScopedUrlSink(const ScopedUrlSink&) = delete;
    ScopedUrlSink& operator=(const ScopedUrlSink&) = delete;

private:
    UrlSink previous_;
};
