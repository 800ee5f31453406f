// The app's one empty state: what a list or a page shows when it has nothing yet. A line icon
// in the primary colour, a title, a line saying what to do, and under them the way out: a main
// action and, beside it, at most a quieter one; centred in the room it is given, the same on
// every screen.
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

class EmptyState : public QWidget {
 public:
  // iconName is one of the kit's icons (Icons); the line may be empty.
  EmptyState(const QString &iconName, const QString &title, const QString &line, QWidget *parent);

  // The main action under the text, in the kit's primary look, with a line icon when given.
  QPushButton *addAction(const QString &text, const QString &objectName, const QString &iconName = {});
  // The quieter action beside it, a button without fill.
  QPushButton *addQuietAction(const QString &text, const QString &objectName, const QString &iconName = {});
  // Something of the screen's own between the text and the action (a row of feature chips).
  void addExtra(QWidget *widget);

  QLabel *titleLabel() const { return title_; }
  QLabel *lineLabel() const { return line_; }

 private:
  QPushButton *action(const QString &text, const QString &objectName, const QString &iconName, bool quiet);

  QVBoxLayout *column_ = nullptr;
  class QHBoxLayout *actions_ = nullptr;
  QLabel *title_ = nullptr;
  QLabel *line_ = nullptr;
  int extrasAt_ = 0;
};
