// A wrapping text on a tinted, rounded box: a notice over a form, the feedback on an answer
// (right or wrong), a teacher's message, an announcement on a coloured header. Its colours come
// from theme roles and are read again after every switch between light and dark; calling a
// setter again changes the tone (an answer marked after it was wrong).
#pragma once
#include <QColor>
#include <QLabel>
#include <functional>

struct StatusColors;
struct StatusRole;
struct ThemeColors;

class NoteLabel : public QLabel {
 public:
  using ColorRole = std::function<QColor(const ThemeColors &)>;

  // A quiet note in the pill colour until a tone is set.
  explicit NoteLabel(const QString &text = {}, QWidget *parent = nullptr);

  // In the container of a state, framed in its accent, its text in the colour that reads on it.
  void setStatus(StatusRole StatusColors::*state);
  // On a faint tint of an accent (the right answer's green, a category's colour) in the main
  // text colour; bordered, framed in the accent as well.
  void setAccent(ColorRole accent, bool bordered = false);
  void setAccent(const QColor &accent, bool bordered = false);
  // On a coloured card or bar: white text on a faint white.
  void setOnFill();
  void setCornerRadius(int radius);

  QColor fill() const;
  QColor border() const;
  QColor textColor() const;

 private:
  enum class Tone { quiet, status, accent, onFill };
  void restyle();

  Tone tone_ = Tone::quiet;
  StatusRole StatusColors::*state_ = nullptr;
  ColorRole accent_;
  bool bordered_ = false;
  int radius_ = 10;
};
