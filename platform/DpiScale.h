#pragma once
// Lengths given for a 96-dpi screen, on a screen of another density: the window rules
// write their pixel numbers at 96 dpi and scale them with the window's dpi here, the
// one place the formula lives. A toolkit only says what the dpi is.

inline constexpr int BASE_DPI = 96;

// `pixels` measured at `fromDpi`, at `toDpi`: rounded to the nearest pixel, halves away
// from zero, as the platform's MulDiv rounds.
constexpr int RescaleForDpi(int pixels, int fromDpi, int toDpi)
{
    if (fromDpi <= 0 || toDpi <= 0)
        return pixels;
    const long long product = static_cast<long long>(pixels) * toDpi;
    const long long half = fromDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / fromDpi : (product - half) / fromDpi);
}

// A length given at 96 dpi, at `dpi`.
constexpr int ScaleForDpi(int pixelsAt96, int dpi) { return RescaleForDpi(pixelsAt96, BASE_DPI, dpi); }
