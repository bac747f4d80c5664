#pragma once
// Header of the device table: paints the check-all box in front of column 0's text and
// turns a click at x <= 21 on column 0 into a check-all or uncheck-all.

#include <QHeaderView>
#include <QPixmap>

class CCheckHeadCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CCheckHeadCtrl(QWidget* parent = nullptr);

    int directionFlag = 0;
    int allChecked = 0;
    int lastColumn = -1;

    // The header's image list: frames of 16 x 16 side by side, masked (HDM_SETIMAGELIST).
    void SetImageList(const QPixmap& images);

    // Image of header item 0 (0 none, 1 empty box, 2 ticked box), like HDI_IMAGE.
    void SetItemImage(int image);
    int ItemImage() const;

    // The HDN_ITEMCLICK handler; the cursor position is read when it runs.
    void OnHeaderItemClick(int column);

    // The check box sits in x = 0 .. 21 of the header's client area.
    static constexpr int CHECK_ZONE_RIGHT = 21;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QPixmap images_;
    int image_ = 0;
};
