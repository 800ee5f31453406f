// A row of selectable chips, one choice or several, that wraps onto more lines when the width
// does not hold them all. selectionChanged reports the user's
// changes; setting the selection from code is quiet, so a screen can mirror an observable
// value without feeding it back.
#pragma once
#include <QButtonGroup>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

class ChoiceChips : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { single, multi };

  explicit ChoiceChips(const QStringList &labels, Mode mode = Mode::single, QWidget *parent = nullptr);

  // Indexes of the selected chips, in order.
  QList<int> selected() const;
  // The first selected index, or -1.
  int selectedIndex() const;
  // Out-of-range indexes are ignored; in single mode only the first valid one counts.
  void setSelected(const QList<int> &indexes);

  // The chips share the row's whole width in equal parts (no room left at the end).
  void fillWidthEqually();
  // The chips stay on one line, for a row that scrolls sideways (see sidewaysStrip).
  void keepOnOneLine();

  int count() const { return static_cast<int>(chips_.size()); }
  QPushButton *chip(int index) const { return chips_.value(index); }

 signals:
  void selectionChanged(const QList<int> &indexes);

 private:
  Mode mode_;
  QList<QPushButton *> chips_;
  QButtonGroup *group_;
};
