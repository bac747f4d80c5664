#pragma once
// The header of a check list: paints its items' images (frames of an image list) in
// front of their texts, and reports a click on an item with where the cursor stood.

#include <QHash>
#include <QHeaderView>
#include <QPixmap>

class QtHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit QtHeaderView(QWidget* parent = nullptr);

    // The image list: frames of 16 x 16 side by side, masked (HDM_SETIMAGELIST).
    void SetImageList(const QPixmap& frames);
    // Image of one header item, 0 for none (HDI_IMAGE).
    void SetItemImage(int item, int image);
    int ItemImage(int item) const;
    // The sort arrow in one section (-1: none). Drawn here, not by QHeaderView's own sort
    // indicator, which would flip on every click, the check-all box's too.
    void SetSortArrow(int section, bool descending);
    int SortArrowColumn() const { return arrowSection_; }
    bool SortDescending() const { return arrowDescending_; }

signals:
    // HDN_ITEMCLICK: the section, and the cursor's x in the viewport's coordinates read
    // when the click is handled.
    void itemClicked(int column, int cursorX);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QPixmap frames_;
    QHash<int, int> images_;   // header item -> frame
    int arrowSection_ = -1;
    bool arrowDescending_ = false;
};
