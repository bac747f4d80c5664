#include "QtOpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

UrlSink& Sink()
{
    static UrlSink sink;
    return sink;
}

}   // namespace

void OpenUrlInBrowser(const QString& url)
{
    if (Sink()) {
        Sink()(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

UrlSink SetUrlSink(UrlSink sink) { return std::exchange(Sink(), std::move(sink)); }
