// The librarian who narrates the app's tours: the teacher picture in a circle on a navy-to-red
// ring, with a small green presence dot. Without the picture a books glyph stands in its place.
#pragma once
#include <QPixmap>

QPixmap narratorPortrait(int side);
