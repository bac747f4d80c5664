#include "TemplateLayout.h"

#include "DpiScale.h"
#include "Resource.h"
#include "WindowMemory.h"

#include <algorithm>
#include <iterator>

namespace {

// On a window narrower than its template the login boxes and their labels move left with
// its right edge, and the interface and filter boxes, which end before them, give up the
// width.
constexpr int kMovedWhenNarrow[] = {IDC_USER_ID_LABEL, IDC_PASSWORD_LABEL, IDC_USER_ID, IDC_PASSWORD};
constexpr int kNarrowedWhenNarrow[] = {IDC_INTERFACE, IDC_FILTER};

bool Narrowed(int id) { return std::ranges::find(kNarrowedWhenNarrow, id) != std::end(kNarrowedWhenNarrow); }

}   // namespace

void TemplateLayout::RememberPlaces(const CWindow& window)
{
    places_.clear();
    for (int id : kMovedWhenNarrow)
        places_.push_back({id, window.GetDlgItemRect(id)});
    for (int id : kNarrowedWhenNarrow)
        places_.push_back({id, window.GetDlgItemRect(id)});
}

void TemplateLayout::RescaleWindowSize(int oldDpi, int newDpi)
{
    windowSize_ = {0, 0, RescaleForDpi(windowSize_.Width(), oldDpi, newDpi),
                   RescaleForDpi(windowSize_.Height(), oldDpi, newDpi)};
}

Rect TemplateLayout::LeastWindowSize(const Rect& available) const
{
    // The template's size shows every control whole: the window never gets smaller than
    // that, unless the screen has less room (a small laptop screen at 150 %): then it
    // takes the whole room, and the layout keeps the controls on it.
    return {0, 0, FitToRoom(windowSize_.Width(), available.Width()),
            FitToRoom(windowSize_.Height(), available.Height())};
}

void TemplateLayout::PlaceForWidth(CWindow& window, const Rect& outer, int margin) const
{
    // The narrowed boxes keep a third of their width: on a screen still smaller the
    // window is cut at its right rather than one control laid over another.
    int rightmost = 0, room = outer.Width();
    for (const Place& place : places_) {
        rightmost = std::max(rightmost, place.rect.right);
        if (Narrowed(place.id))
            room = std::min(room, place.rect.Width() * 2 / 3);
    }
    const int shortfall = std::clamp(rightmost + margin - outer.right, 0, room);
    for (const Place& place : places_) {
        Rect rect = place.rect;
        if (Narrowed(place.id)) {
            rect.right = std::max(rect.left, rect.right - shortfall);
        } else {
            rect.left -= shortfall;
            rect.right -= shortfall;
        }
        if (shortfall > 0 || window.GetDlgItemRect(place.id) != rect)
            window.MoveDlgItem(place.id, rect);
    }
}
