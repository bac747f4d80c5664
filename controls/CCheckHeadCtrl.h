#pragma once
// The header of the device table: the check-all box in front of column 0's text, and
// what a click on the header means.

#include "DpiScale.h"

class CCheckListCtrl;

class CCheckHeadCtrl {
public:
    int directionFlag = 0;   // flips on every header click that is not on the box
    int allChecked = 0;      // the box: 1 shown with image 2, 0 with image 1
    int lastColumn = -1;     // column of the last click that was not on the box

    // The box sits in x = 0 .. 21 of the header's client area at 96 dpi, and as much
    // wider as the window's dpi makes the box.
    static constexpr int CHECK_ZONE_RIGHT = 21;

    // Image of header item 0: 0 none, 1 empty box, 2 ticked box.
    void SetItemImage(int image);
    int ItemImage() const;

    // HDN_ITEMCLICK, with the cursor's x in the header's client coordinates when handled.
    void OnHeaderItemClick(int column, int cursorX);
    // Whether such a click is on the box, in a window of `dpi`.
    static bool OnBox(int column, int cursorX, int dpi)
    {
        return column == 0 && cursorX <= ScaleForDpi(CHECK_ZONE_RIGHT, dpi);
    }

    // The list this header belongs to; set by the list's InitHeaderCheck.
    CCheckListCtrl* list = nullptr;
};
