// The highlighter's bar, laid over the top of the reader's pages while the pen is on: a dark
// rounded bar, 12 pixels from the top and the sides, that scrolls sideways when narrow. It holds
// the marker, the inks (the one in use larger, ringed), undo and clear for the page on show
// (offered only when it has strokes) and done.
#pragma once
#include <QList>
#include <QWidget>

class InkSwatch;
class QPushButton;

class ReaderHighlightBar : public QWidget {
  Q_OBJECT
 public:
  ReaderHighlightBar(const QList<quint32> &inks, QWidget *parent);

  void setCurrentInk(quint32 ink);
  void setPageHasStrokes(bool has);
  void placeOver(const QRect &area);

 signals:
  void inkChosen(quint32 ink);
  void undo();
  void clear();
  void done();

 private:
  QList<InkSwatch *> swatches_;
  QPushButton *undo_ = nullptr;
  QPushButton *clear_ = nullptr;
};
