// Draws the program's own artwork: the program icon (resource 128) at 16, 32, 48 and 256
// pixels, and the header check-box strip (resource 140). Run it to regenerate res/images/:
//   vantrel_drawart <output folder>
// The images are committed, so a build never needs this program for them.
//   vantrel_drawart --hicolor <output folder>
// draws the icon theme's sizes of the program icon, as NxN/apps/vantrel.png, and, where
// Qt's SVG module is, the same drawing as scalable/apps/vantrel.svg; the Linux build runs
// this for the installation.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#ifdef VANTREL_DRAWART_SVG
#include <QSvgGenerator>
#endif

#include <cstdio>
#include <cstring>

namespace {

const QRgb kMagenta = qRgb(255, 0, 255);   // the strip's mask colour

// Pixels of the tick inside the 9 x 9 inner field of a box, as (column, first row):
// every column is three pixels high, a down stroke and a longer up stroke.
constexpr int kTick[][2] = {{0, 2}, {1, 3}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}};

void DrawBox(QImage& strip, int frameLeft, bool ticked)
{
    const int left = frameLeft + 1, top = 1, size = 13;   // box of 13 x 13 inside 16 x 16
    const QRgb border = qRgb(96, 96, 96), field = qRgb(255, 255, 255), mark = qRgb(0, 0, 0);
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const bool edge = x == left || y == top || x == left + size - 1 || y == top + size - 1;
            strip.setPixel(x, y, edge ? border : field);
        }
    if (!ticked)
        return;
    const int innerLeft = left + 3, innerTop = top + 3;
    for (const auto& column : kTick)
        for (int dy = 0; dy < 3; ++dy)
            strip.setPixel(innerLeft + column[0], innerTop + column[1] + dy, mark);
}

QImage DrawStrip()
{
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(kMagenta);        // frame 0 stays empty
    DrawBox(strip, 16, false);   // frame 1: empty box
    DrawBox(strip, 32, true);    // frame 2: ticked box
    // 8 bits per pixel, like the original resource; the palette keeps colours exact.
    return strip.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

// A door in a rounded tile with two signal arcs: a finder of networked door controllers.
// Drawn on a 48-unit grid, which the painter scales, so that every size is drawn, not
// resampled.
void PaintIcon(QPainter& p)
{
    QLinearGradient tile(0, 0, 0, 48);
    tile.setColorAt(0, QColor(0x2a, 0x7f, 0xc9));
    tile.setColorAt(1, QColor(0x15, 0x4a, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);

    p.setBrush(QColor(0xf4, 0xf7, 0xfb));
    p.drawRect(QRectF(9, 12, 16, 27));   // door leaf
    p.setBrush(QColor(0x15, 0x4a, 0x80));
    p.drawEllipse(QPointF(21, 26.5), 1.8, 1.8);   // handle

    QPen arc(QColor(0xf4, 0xf7, 0xfb), 3.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(22, 13, 14, 14), -50 * 16, 100 * 16);
    p.drawArc(QRectF(17, 8, 24, 24), -50 * 16, 100 * 16);
}

QImage DrawIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    PaintIcon(p);
    p.end();
    return icon;
}

bool DrawResources(const QDir& out)
{
    bool ok = DrawStrip().save(out.filePath(QStringLiteral("checkboxes.png")));
    for (int size : {16, 32, 48, 256})
        ok = DrawIcon(size).save(out.filePath(QStringLiteral("vantrel-%1.png").arg(size))) && ok;
    return ok;
}

bool DrawIconTheme(const QDir& out)
{
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        ok = out.mkpath(folder) && DrawIcon(size).save(out.filePath(folder + QStringLiteral("/vantrel.png"))) && ok;
    }
#ifdef VANTREL_DRAWART_SVG
    if (!out.mkpath(QStringLiteral("scalable/apps")))
        return false;
    QSvgGenerator svg;
    svg.setFileName(out.filePath(QStringLiteral("scalable/apps/vantrel.svg")));
    svg.setSize(QSize(48, 48));
    svg.setViewBox(QRect(0, 0, 48, 48));
    svg.setTitle(QStringLiteral("Vantrel"));
    QPainter p;
    ok = p.begin(&svg) && ok;
    PaintIcon(p);
    ok = p.end() && ok;
#endif
    return ok;
}

}   // namespace

int main(int argc, char** argv)
{
    const bool theme = argc == 3 && std::strcmp(argv[1], "--hicolor") == 0;
    if (argc != 2 && !theme) {
        std::fprintf(stderr, "usage: %s [--hicolor] OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
    if (!(theme ? DrawIconTheme(out) : DrawResources(out))) {
        std::fprintf(stderr, "could not write the images\n");
        return 1;
    }
    return 0;
}
