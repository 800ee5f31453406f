// The card over the library's search that takes the reader back to the file read last: its
// title, the page it was left on with how far that is, and a button to go on from there. Its
// close button hides it until the home shell is made again.
#pragma once
#include "library_screens/library_page_state.h"
#include "platform/ui/card_frame.h"

class ResumeReadingCard : public CardFrame {
  Q_OBJECT
 public:
  explicit ResumeReadingCard(const LastReadRecord &record, QWidget *parent = nullptr);

 signals:
  void resumeRequested();
  void dismissed();
};
