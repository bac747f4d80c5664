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

bool OpenLocalFile(const QString& file)
{
    const QUrl link = QUrl::fromLocalFile(file);
    if (Sink()) {
        Sink()(link.toString(QUrl::FullyEncoded));
        return true;
    }
    return QDesktopServices::openUrl(link);
}

UrlSink SetUrlSink(UrlSink sink) { return std::exchange(Sink(), std::move(sink)); }
