// A small rounded label that tells a state or a kind (a tier, a grade, "متصل بالسحابة"). Its
// colour comes from a theme role, read again after every switch between light and dark:
// tinted, the text is in the colour on a faint fill of it (lifted to read in the dark mode);
// filled, the text is in the role's "on" colour on the colour itself.
// A chip never grows past a short line: a longer text (a name pasted at length) is cut with an
// ellipsis at its end and kept whole as the tooltip, and a crowded row may narrow it the same way.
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

  StatusChip(const QString &text, ColorRole color, QWidget *parent = nullptr, int pixels = 12);
  // A colour that is the same in both modes (a category's accent).
  StatusChip(const QString &text, const QColor &color, QWidget *parent = nullptr, int pixels = 12);

  // A chip in the tinted container of a state (success, info...) with the text that reads on it.
  static StatusChip *container(const QString &text, StatusRole StatusColors::*state, QWidget *parent = nullptr,
                               int pixels = 12);
  // A chip filled with a fixed accent (a category's colour), its text in the colour that reads on it.
  static StatusChip *filledAccent(const QString &text, const QColor &accent, QWidget *parent = nullptr,
                                  int pixels = 12);
  // A pill on a coloured card or bar (a gradient, the brand's fill): white text on a faint white.
  static StatusChip *onFill(const QString &text, QWidget *parent = nullptr, int pixels = 12);
  // A pill over a picture (a cover photo, a game's card): white text on a dark veil.
  static StatusChip *onPicture(const QString &text, QWidget *parent = nullptr, int pixels = 12);
  // The count of what is new (unread notices, new files): white on the danger colour, tight
  // round ends, for the corner of an icon.
  static StatusChip *count(const QString &text, QWidget *parent = nullptr, int pixels = 10);

  // Filled chips: onColor picks the text colour from the theme.
  void setFilled(ColorRole onColor);
  // Tinted chips: how strong the fill is (0..1), and the text colour when it is not the accent's.
  void setTint(double opacity, ColorRole text = {});
  void setColorRole(ColorRole color);
  // Tight padding around a short text (a count, a number).
  void setCompact(bool compact);
  // A drawn icon (Icons) before the text, in the text's colour: a mark no bundled font has
  // (a symbol, an emoji) without asking the system's fonts for it.
  void setIcon(const QString &iconName);
  // The colour in use now, what its text is painted in, and what it is filled with.
  QColor color() const;
  QColor textColor() const;
  QColor fillColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void restyle();
  QString padding() const;

  ColorRole color_;
  ColorRole onColor_;
  ColorRole tintText_;
  double tint_ = 0.12;
  int pixels_;
  bool compact_ = false;
  QString icon_;
};
