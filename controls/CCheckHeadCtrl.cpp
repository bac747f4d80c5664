#include "CCheckHeadCtrl.h"

#include "CCheckListCtrl.h"
#include "WindowMessageEvent.h"

#include "Protocol.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

constexpr int kImageSize = 16;
// The image stands this far from the section's left edge, as the platform's header
// draws it: the box then ends at x = 21, which is where the click zone ends.
constexpr int kImageMargin = 6;

}   // namespace

CCheckHeadCtrl::CCheckHeadCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void CCheckHeadCtrl::SetImageList(const QPixmap& images)
{
    images_ = images;
    viewport()->update();
}

void CCheckHeadCtrl::SetItemImage(int image)
{
    if (image == image_)
        return;
    image_ = image;
    updateSection(0);
}

int CCheckHeadCtrl::ItemImage() const
{
    return image_;
}

void CCheckHeadCtrl::OnHeaderItemClick(int column)
{
    if (column < 0)
        return;
    if (column == 0) {
        const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
        if (at.x() <= CHECK_ZONE_RIGHT) {
            allChecked = !allChecked;
            SetItemImage(allChecked ? 2 : 1);
            if (auto* list = qobject_cast<CCheckListCtrl*>(parentWidget())) {
                const unsigned state = allChecked ? STATE_CHECKED : STATE_UNCHECKED;
                const int rows = list->GetItemCount();
                for (int row = 0; row < rows; ++row)
                    list->SetItemState(row, state, LVIS_STATEIMAGEMASK);
            }
            return;
        }
    }

    lastColumn = column;
    QWidget* list = parentWidget();
    QWidget* window = list ? list->parentWidget() : nullptr;
    if (!window)
        return;
    directionFlag = !directionFlag;
    QCoreApplication::postEvent(window, new WindowMessageEvent(WM_HEADER_CLICK, static_cast<uintptr_t>(column),
                                                               directionFlag));
}

void CCheckHeadCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (logicalIndex != 0 || image_ <= 0 || images_.width() < (image_ + 1) * kImageSize) {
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
    painter->drawPixmap(rect.left() + kImageMargin, top, images_, image_ * kImageSize, 0, kImageSize, kImageSize);

    QStyleOptionHeader label = section;
    label.rect = rect.adjusted(kImageMargin + kImageSize, 0, 0, 0);
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &label, this);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
}
