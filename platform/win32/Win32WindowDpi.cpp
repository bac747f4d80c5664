// The window on screens of different density: its dpi, the move to a screen of another
// one (WM_DPICHANGED), and the image lists drawn at the dpi's size.

#include "Win32Window.h"

#include "DialogTemplate.h"

#include <utility>
#include <vector>

namespace {

// Bitmap frames and cell marks are 16 x 16 at 96 dpi; the header's frames lie on magenta,
// which the image list masks out.
constexpr int kImageSizeAt96 = 16;
constexpr int kImagesGrow = 3;
constexpr COLORREF kHeaderImageMask = RGB(255, 0, 255);

// Windows 10 1607 and later have the window's own dpi; an older system (and a process
// that is not dpi-aware) has one dpi, the screen's.
int ScreenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : BASE_DPI;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : BASE_DPI;
}

template <typename Function>
Function User32Function(const char* name)
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

// The dialog manager's own answer to WM_DPICHANGED goes (Windows 10 1703 and later have
// one): the window does it all itself, the same way on every system.
void TakeOverDpiChanges(HWND dialog)
{
    using SetBehaviour = BOOL(WINAPI*)(HWND, int, int);
    constexpr int kDisableAll = 0x0001;   // DDC_DISABLE_ALL
    static const auto set = User32Function<SetBehaviour>("SetDialogDpiChangeBehavior");
    if (set)
        set(dialog, kDisableAll, kDisableAll);
}

// Dialog base units of `font`, as the dialog manager measures them.
SIZE BaseUnitsOf(HWND window, HFONT font)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE letters{};
    const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32W(dc, alphabet, 52, &letters);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

// `source` at another size, pixel for pixel: no blend of the frames' edges with the
// magenta around them, which the mask would leave as a tinted rim.
HBITMAP Stretched(HBITMAP source, const BITMAP& shape, int width, int height)
{
    const HDC screen = GetDC(nullptr);
    const HDC from = CreateCompatibleDC(screen);
    const HDC to = CreateCompatibleDC(screen);
    const HBITMAP result = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ fromBefore = SelectObject(from, source);
    const HGDIOBJ toBefore = SelectObject(to, result);
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, width, height, from, 0, 0, shape.bmWidth, shape.bmHeight, SRCCOPY);
    SelectObject(from, fromBefore);
    SelectObject(to, toBefore);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return result;
}

}   // namespace

int Win32Window::DpiOf(HWND window)
{
    using GetForWindow = UINT(WINAPI*)(HWND);
    static const auto get = User32Function<GetForWindow>("GetDpiForWindow");
    const int dpi = get ? static_cast<int>(get(window)) : 0;
    return dpi > 0 ? dpi : ScreenDpi();
}

void Win32Window::ChangeDpi(int newDpi, const RECT& suggested)
{
    if (newDpi <= 0 || newDpi == dpi_)
        return;
    const int oldDpi = std::exchange(dpi_, newDpi);
    const DialogTemplate& t = TemplateById(templateId_);

    // The template's font at the new dpi, for the dialog's controls.
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)), sizeof face, &face);
    face.lfHeight = -MulDiv(t.pointSize, newDpi, 72);
    face.lfWidth = 0;
    const HFONT font = CreateFontIndirectW(&face);
    if (font) {
        PlaceControlsForDpi(font);
        if (dpiFont_)
            DeleteObject(dpiFont_);
        dpiFont_ = font;
    }

    for (auto& [list, images] : headerImages_) {
        const HIMAGELIST scaled = LoadHeaderImages(headerBitmaps_[list]);
        SendMessageW(Header(list), HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(scaled));
        ImageList_Destroy(std::exchange(images, scaled));
    }
    if (tipImages_)
        SetTipImages(tipList_);

    // The rules see the controls at their template places before the new size comes.
    if (Live())
        events_.OnDpiChanged(oldDpi, newDpi);

    // A resizable window takes the system's rectangle; a fixed one its place, with the
    // template's client size in the new font.
    RECT place = suggested;
    if (!t.resizable && font) {
        const SIZE units = BaseUnitsOf(hwnd_, font);
        RECT client{0, 0, MulDiv(t.width, units.cx, 4), MulDiv(t.height, units.cy, 8)};
        SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RECT outer{}, inner{};
        GetWindowRect(hwnd_, &outer);
        GetClientRect(hwnd_, &inner);
        place.right = place.left + client.right + (outer.right - outer.left) - inner.right;
        place.bottom = place.top + client.bottom + (outer.bottom - outer.top) - inner.bottom;
    }
    SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Win32Window::PlaceControlsForDpi(HFONT font)
{
    const SIZE units = BaseUnitsOf(hwnd_, font);
    const auto& specs = TemplateById(templateId_).controls;
    for (std::size_t i = 0; i < specs.size() && i < controls_.size(); ++i) {
        const ControlSpec& control = specs[i];
        const HWND child = controls_[i];
        const int x = MulDiv(control.x, units.cx, 4);
        const int y = MulDiv(control.y, units.cy, 8);
        if (control.kind == ControlKind::Icon) {   // an icon keeps the icon's size
            SetWindowPos(child, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            MoveWindow(child, x, y, MulDiv(control.width, units.cx, 4), MulDiv(control.height, units.cy, 8), FALSE);
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
}

HIMAGELIST Win32Window::LoadHeaderImages(int bitmapId) const
{
    HBITMAP frames = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP shape{};
    if (!frames || !GetObjectW(frames, sizeof shape, &shape) || shape.bmHeight <= 0) {
        if (frames)
            DeleteObject(frames);
        return nullptr;
    }
    // Square frames side by side, drawn at the dpi's size.
    const int count = shape.bmWidth / shape.bmHeight;
    const int size = ScaleForDpi(kImageSizeAt96, dpi_);
    if (size != shape.bmHeight) {
        const HBITMAP scaled = Stretched(frames, shape, count * size, size);
        DeleteObject(frames);
        frames = scaled;
    }
    const HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, count, kImagesGrow);
    if (images && frames)
        ImageList_AddMasked(images, frames, kHeaderImageMask);
    if (frames)
        DeleteObject(frames);
    return images;
}

void Win32Window::SetTipImages(int listId)
{
    const HWND list = Item(listId);
    if (!list)
        return;
    const int size = ScaleForDpi(kImageSizeAt96, dpi_);
    // Image 0 is blank, for the cells without a mark; image 1 the warning sign.
    const HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0);
    const std::size_t maskBytes = static_cast<std::size_t>((size + 15) / 16 * 2 * size);   // rows of whole words
    const HICON blank = CreateIcon(nullptr, size, size, 1, 1, std::vector<BYTE>(maskBytes, 0xFF).data(),
                                   std::vector<BYTE>(maskBytes, 0).data());
    ImageList_AddIcon(images, blank);
    DestroyIcon(blank);
    const auto warning = static_cast<HICON>(LoadImageW(nullptr, IDI_WARNING, IMAGE_ICON, size, size, 0));
    ImageList_AddIcon(images, warning ? warning : LoadIconW(nullptr, IDI_WARNING));
    if (warning)
        DestroyIcon(warning);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    // The list hands its small image list to its header too, for column images; the
    // header's check box keeps bitmap 140's frames.
    if (const auto own = headerImages_.find(listId); own != headerImages_.end())
        SendMessageW(Header(listId), HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(own->second));
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP,
                 LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP);
    if (tipImages_)
        ImageList_Destroy(tipImages_);
    tipImages_ = images;
    tipList_ = listId;
}

void Win32Window::PrepareForDpi(HWND dialog)
{
    TakeOverDpiChanges(dialog);
    dpi_ = DpiOf(dialog);
}
