// The fixed colours of a PDF reader, the same in both themes: its title bar by night, the tint
// of selected text and the caret at the selection's end. They sit over pages of paper (or paper
// inverted for the night), never over the theme's surfaces, so no theme role stands for them.
#pragma once
#include <QColor>

#include "platform/core/brand_colors.h"

namespace ReaderColors {
inline QColor nightBar() { return QColor::fromRgba(0xFF181818); }
inline QColor selection() { return QColor::fromRgba(0x66FFEB3B); }
inline QColor caret() { return QColor::fromRgba(BrandColors::red); }
}  // namespace ReaderColors
