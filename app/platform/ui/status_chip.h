// A small rounded label that tells a state or a kind (a tier, a grade, "متصل بالسحابة"). Its
// colour comes from a theme role, read again after every switch between light and dark:
// tinted, the text is in the colour on a faint fill of it; filled, the text is in the role's
// "on" colour on the colour itself.
#pragma once
#include <QColor>
#include <QLabel>
#include <functional>

struct StatusColors;
struct StatusRole;
struct ThemeColors;

class StatusChip : public QLabel {
 public:
  // The colour a chip shows, picked from the theme of the mode in use.
  using ColorRole = std::function<QColor(const ThemeColors &)>;

  enum class Fill { tinted, filled };

  StatusChip(const QString &text, ColorRole color, QWidget *parent = nullptr, int pixels = 12);
  // A colour that is the same in both modes (a category's accent).
  StatusChip(const QString &text, const QColor &color, QWidget *parent = nullptr, int pixels = 12);

  // A chip in the tinted container of a state (success, info...) with the text that reads on it.
  static StatusChip *container(const QString &text, StatusRole StatusColors::*state, QWidget *parent = nullptr,
                               int pixels = 12);
  // A chip filled with a fixed accent (a category's colour), its text in the colour on the brand.
  static StatusChip *filledAccent(const QString &text, const QColor &accent, QWidget *parent = nullptr, int pixels = 12);

  // Filled chips: onColor picks the text colour from the theme.
  void setFilled(ColorRole onColor);
  void setColorRole(ColorRole color);
  // The colour in use now, and what its text is painted in.
  QColor color() const;
  QColor textColor() const;

 private:
  void restyle();

  ColorRole color_;
  ColorRole onColor_;
  int pixels_;
};
