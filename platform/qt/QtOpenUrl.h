#pragma once
// Opening a link in the desktop's browser, or a file in its program. Tests put a recorder
// in place of the desktop so that a link can be checked without starting anything.

#include <QString>

#include <functional>
#include <utility>

// Receives the link that would have been opened.
using UrlSink = std::function<void(const QString& url)>;

// Hands `url` to the desktop's default browser, or to the sink when one is set.
void OpenUrlInBrowser(const QString& url);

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
