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

    // Image of header item 0 (0 none, 1 empty box, 2 ticked box), like HDI_IMAGE.
    void SetItemImage(int image);
    int ItemImage() const;

    // The HDN_ITEMCLICK handler; the cursor position is read when it runs.
    void OnHeaderItemClick(int column);
};
