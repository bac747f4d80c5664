#include "QtHeaderView.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

constexpr int kImageSize = 16;
// The image stands this far from the section's left edge, as the platform's header
// draws it: the box then ends at x = 21.
constexpr int kImageMargin = 6;

}   // namespace

QtHeaderView::QtHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int column) { emit itemClicked(column, viewport()->mapFromGlobal(QCursor::pos()).x()); });
}

void QtHeaderView::SetImageList(const QPixmap& frames)
{
    frames_ = frames;
    viewport()->update();
}

void QtHeaderView::SetItemImage(int item, int image)
{
    if (ItemImage(item) == image)
        return;
    images_.insert(item, image);
    updateSection(item);
}

int QtHeaderView::ItemImage(int item) const { return images_.value(item, 0); }

void QtHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const int image = ItemImage(logicalIndex);
    if (image <= 0 || frames_.width() < (image + 1) * kImageSize) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }

    // Background and frame over the whole section, the image at the left, and the text
    // centred in the room right of the image.
    QStyleOptionHeader section;
    initStyleOption(&section);
    initStyleOptionForIndex(&section, logicalIndex);
    section.rect = rect;
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);

    const int top = rect.top() + (rect.height() - kImageSize) / 2;
    painter->drawPixmap(rect.left() + kImageMargin, top, frames_, image * kImageSize, 0, kImageSize, kImageSize);

    QStyleOptionHeader label = section;
    label.rect = rect.adjusted(kImageMargin + kImageSize, 0, 0, 0);
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &label, this);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
}
