// A rounded frame that holds a group of rows: a card, a tinted note, a picker's box. Its fill
// and border come from theme roles and are read again after every switch between light and
// dark; its look stays its own (its children keep theirs). Unless told otherwise it is a card
// of the theme: the surface fill with an outline border.
#pragma once
#include <QColor>
#include <QFrame>
#include <functional>

struct StatusColors;
struct StatusRole;
struct ThemeColors;

class CardFrame : public QFrame {
  Q_OBJECT
 public:
  // A colour picked from the theme of the mode in use; an invalid colour leaves that part out.
  using ColorRole = std::function<QColor(const ThemeColors &)>;

  explicit CardFrame(QWidget *parent = nullptr, int radius = 12);

  void setFill(ColorRole fill);
  // A dashed border marks a mock-up or a place to drop something.
  void setBorder(ColorRole border, qreal width = 1, bool dashed = false);
  // The border set last passes from `from` to itself over the given time: a card built again in
  // a new state (turned, learnt) shows the change rather than jumping to it.
  void easeBorderFrom(ColorRole from, int milliseconds);
  // The border of a card of the theme.
  static ColorRole outline();
  // The colour of every text inside (a banner on the brand's fill); none keeps the palette's.
  void setTextColor(ColorRole text);
  // Tinted as a state (success, a warning, an error...): its container, framed in its accent,
  // with every text inside in the colour that reads on the container.
  void setStatus(StatusRole StatusColors::*state);
  // A colour that is the same in both modes (a category's accent), at the given opacity.
  static ColorRole fixed(const QColor &color, double opacity = 1);
  // The same accent lifted in the dark mode as accent text is (a navy category's tint and
  // border would vanish on the dark surface).
  static ColorRole lifted(const QColor &color, double opacity = 1);

  QColor fill() const;
  QColor border() const;
  QColor textColor() const;

 private:
  void restyle();

  ColorRole fill_;
  ColorRole border_;
  ColorRole text_;
  qreal borderWidth_ = 1;
  bool dashed_ = false;
  int radius_;
};
