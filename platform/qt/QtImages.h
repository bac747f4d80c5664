#pragma once
// The program's own images, compiled in: icon 128 and bitmap 140.

#include <QIcon>
#include <QPixmap>

// Icon 128, the program icon, at every size drawn for it.
QIcon LoadProgramIcon();

// Bitmap 140: three 16 x 16 frames side by side (0 nothing, 1 empty box, 2 ticked box),
// magenta masked out.
QPixmap LoadCheckBoxImages();
inline constexpr int CHECKBOX_IMAGE_SIZE = 16;
