#pragma once
// The main window as its template lays it out, at the window's dpi: its size, which the
// window never goes below unless the screen has less room, and the places of the controls
// that give way on a window narrower than that.

#include "WindowLayer.h"

#include <vector>

class TemplateLayout {
public:
    // Read from the window while its controls are at their template places.
    void RememberPlaces(const CWindow& window);
    void RememberWindowSize(const CWindow& window) { windowSize_ = window.GetWindowSize(); }
    // The window moved to a screen of another density.
    void RescaleWindowSize(int oldDpi, int newDpi);
    const Rect& WindowSize() const { return windowSize_; }

    // The least the user can make the window, with `available` room on the screen.
    Rect LeastWindowSize(const Rect& available) const;

    // The controls that give way, placed for the client area `outer`, the rightmost
    // `margin` from its right edge.
    void PlaceForWidth(CWindow& window, const Rect& outer, int margin) const;

private:
    struct Place {
        int id;
        Rect rect;
    };
    std::vector<Place> places_;
    Rect windowSize_;
};
