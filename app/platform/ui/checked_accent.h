// The colour a chip or a check box shows once it is checked, where what it stands for has a
// colour of its own (a state, a sheet's theme, a teacher's chosen colour). The accent is the same
// in both modes; how it is written follows a switch between light and dark. Calling it again
// replaces the accent.
#pragma once
#include <QColor>

class QAbstractButton;
class QCheckBox;
struct ThemeColors;

enum class ChipLook {
  tinted,  // checked: a faint tint of the accent, framed and written in it
  filled,  // checked: the accent itself, with the text that reads on it
  swatch,  // a chip that offers the colour itself: written in it even unchecked, tinted when checked
  onFill,  // a chip on a coloured card: a faint white while unchecked, the accent filled when checked
};

// The button becomes one of the kit's chips: the theme's chip while unchecked, the accent when checked.
void setChipAccent(QAbstractButton *chip, const QColor &accent, ChipLook look = ChipLook::tinted);

// What a checked chip of the look paints with the accent in a mode: text at 4.5:1 on its fill,
// an edge at 3:1 on the surface (a chip on a coloured card keeps its fill as its edge).
struct CheckedChipColors {
  QColor fill;
  QColor text;
  QColor border;
};
CheckedChipColors checkedChipColors(const ThemeColors &theme, const QColor &accent, ChipLook look);

// The box's tick square filled with the accent when checked, under a tick that reads on it.
void setCheckAccent(QCheckBox *box, const QColor &accent);
