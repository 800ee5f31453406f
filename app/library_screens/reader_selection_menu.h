// The menu that floats over the top of the reader's pages while text is selected: a dark rounded
// panel whose buttons speak the text (at two speeds), look it up, ask the AI teacher, copy it
// (only where the file allows copying), turn the highlighter on, select all or cancel. It lies
// over the pages rather than above them, so the page under a drag stays where it is.
#pragma once
#include "platform/ui/card_frame.h"

class ReaderSelectionMenu : public CardFrame {
  Q_OBJECT
 public:
  ReaderSelectionMenu(bool copyAllowed, QWidget *parent);

  // Centred near the top of the area: 12 pixels from its top, 16 from its sides, as tall as its
  // buttons need at that width (they wrap onto further lines when narrow).
  void placeOver(const QRect &area);

 signals:
  void listen();
  void listenSlowly();
  void lookUp();
  void askTeacher();
  void copy();
  void highlight();
  void selectAll();
  void clear();
};
