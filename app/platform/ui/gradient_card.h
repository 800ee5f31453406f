// A hero card: a rounded frame filled with a diagonal gradient (the brand's navy into a state's
// or an accent's colour), its texts in one colour that reads on it. The stops come from theme
// roles and are read again after every switch between light and dark; labels and buttons inside
// keep their own look otherwise.
#pragma once
#include <QColor>
#include <QFrame>
#include <QList>
#include <functional>

struct ThemeColors;

class GradientCard : public QFrame {
  Q_OBJECT
 public:
  using ColorRole = std::function<QColor(const ThemeColors &)>;
  // Where the first stop sits; the last one is in the opposite corner at the bottom, or at the
  // other end of the same line for a band (left to right).
  enum class From { topLeft, topRight, left };

  GradientCard(QList<ColorRole> stops, From from, QWidget *parent = nullptr, int radius = 16);

  // The colour of every label inside; white unless told otherwise.
  void setTextColor(ColorRole text);
  // A colour that is the same in both modes (a tier's or a category's colour).
  static ColorRole fixed(const QColor &color);

  // The colours the card is filled with: each stop as far deepened or lightened as the card's
  // text needs to read on it.
  QList<QColor> stopColors() const;

 private:
  void restyle();

  QList<ColorRole> stops_;
  From from_;
  ColorRole text_;
  int radius_;
};
