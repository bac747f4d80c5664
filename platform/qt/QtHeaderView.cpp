#include "QtHeaderView.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOptionHeader>

#include <utility>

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

void QtHeaderView::SetSortArrow(int section, bool descending)
{
    descending = section >= 0 && descending;
    if (section == arrowSection_ && descending == arrowDescending_)
        return;
    const int was = std::exchange(arrowSection_, section);
    arrowDescending_ = descending;
    if (was >= 0)
        updateSection(was);
    if (section >= 0)
        updateSection(section);
}

void QtHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const int image = ItemImage(logicalIndex);
    const bool framed = image > 0 && frames_.width() >= (image + 1) * kImageSize;
    const bool arrow = logicalIndex == arrowSection_;
    if (!framed && !arrow) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }

    // Background and frame over the whole section, the image at the left, the text
    // centred in the room right of the image, and the arrow where the style puts it.
    QStyleOptionHeader section;
    initStyleOption(&section);
    initStyleOptionForIndex(&section, logicalIndex);
    section.rect = rect;
    if (arrow)   // the toolkit's own sense: its ascending arrow is SortDown
        section.sortIndicator = arrowDescending_ ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);

    QStyleOptionHeader label = section;
    if (framed) {
        const int top = rect.top() + (rect.height() - kImageSize) / 2;
        painter->drawPixmap(rect.left() + kImageMargin, top, frames_, image * kImageSize, 0, kImageSize, kImageSize);
        label.rect = rect.adjusted(kImageMargin + kImageSize, 0, 0, 0);
    }
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &label, this);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    if (arrow) {
        QStyleOptionHeader mark = section;
        mark.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &section, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &mark, painter, this);
    }
}
