#include "QtImages.h"

#include <QBitmap>
#include <QColor>
#include <QImage>

// The images live in a static library; registering them from the loaders makes the
// linker keep them for every program that uses one. (Outside any namespace, as the
// registration function is global.)
static void RegisterImages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(vantrel_images);
        return true;
    }();
    (void)registered;
}

QIcon LoadProgramIcon()
{
    RegisterImages();
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/vantrel/vantrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap LoadCheckBoxImages()
{
    RegisterImages();
    const QImage strip(QStringLiteral(":/vantrel/checkboxes.png"));
    QPixmap images = QPixmap::fromImage(strip);
    images.setMask(QBitmap::fromImage(strip.createMaskFromColor(qRgb(255, 0, 255), Qt::MaskInColor)));
    return images;
}
