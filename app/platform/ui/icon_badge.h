// A small round (or rounded square) tile that holds one mark: a drawn icon, an emoji, a letter or
// a number (an avatar's initial, a notice's kind, a tool's sign, a rank). Its fill is a faint tint
// of an accent or the accent itself; its mark is in the accent (lifted to read in the dark mode)
// or in the colour that reads on the fill. Both come from theme roles and are read again after
// every switch between light and dark.
#pragma once
#include <QColor>
#include <QLabel>
#include <QSize>
#include <functional>

struct ThemeColors;

class IconBadge : public QLabel {
 public:
  using ColorRole = std::function<QColor(const ThemeColors &)>;
  enum class Fill { tinted, filled };

  // A circle of the given side unless a corner radius is set; the theme's primary, tinted, until
  // an accent is given.
  explicit IconBadge(int side, QWidget *parent = nullptr);
  IconBadge(const QSize &size, QWidget *parent = nullptr);

  void setAccent(ColorRole accent, Fill fill = Fill::tinted, double tint = 0.12);
  // An accent that is the same in both modes (a category's or a teacher's colour).
  void setAccent(const QColor &accent, Fill fill = Fill::tinted, double tint = 0.12);
  // The mark's colour when it is neither the accent nor what reads on its fill.
  void setMarkColor(ColorRole color);
  void setCornerRadius(int radius);
  // One of the kit's drawn icons, painted in the mark's colour.
  void setIconName(const QString &name, int pixels);
  // A text mark: an emoji, a letter, a number; pixels 0 keeps the label's font size.
  void setMark(const QString &text, int pixels = 0, bool bold = false);

  QColor fill() const;
  QColor markColor() const;

 private:
  void restyle();

  ColorRole accent_;
  ColorRole mark_;
  Fill fillKind_ = Fill::tinted;
  double tint_ = 0.12;
  int radius_ = -1;
  QString iconName_;
  int iconPixels_ = 0;
  int markPixels_ = 0;
  bool bold_ = false;
};
