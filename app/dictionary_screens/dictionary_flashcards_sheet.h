// Drills a list of entries one card at a time: the word on the front, the meaning, verb forms
// and example on the back, "need review" and "known" answers with their counts, and a summary.
// The dictionary screen drills its shown words, the wordbook its saved ones.
#pragma once
#include <QCoroTask>
#include <QList>

#include "dictionary/dictionary_entry.h"
#include "platform/ui/sheet_frame.h"

class QLabel;
class StatusChip;
class CardFrame;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class DictionaryFlashcardsSheet : public SheetFrame {
  Q_OBJECT
 public:
  // An empty deck says so and opens nothing.
  static QCoro::Task<> show(QWidget *context, QList<DictionaryEntry> deck);
  DictionaryFlashcardsSheet(QList<DictionaryEntry> deck, QWidget *host);

  int cardIndex() const { return index_; }
  int knownCount() const { return known_; }
  int reviewCount() const { return review_; }
  bool isFinished() const { return finished_; }
  bool isFlipped() const { return flipped_; }
  void flip();
  void answer(bool known);
  void restart();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void refresh();
  void showSide(CardFrame *frame, bool back);
  QList<DictionaryEntry> deck_;
  int index_ = 0;
  int known_ = 0;
  int review_ = 0;
  bool flipped_ = false;
  bool finished_ = false;
  bool shownBack_ = false;  // the side the frame shows or eases to
  QLabel *position_ = nullptr;
  StatusChip *knownBadge_ = nullptr;
  StatusChip *reviewBadge_ = nullptr;
  QProgressBar *progress_ = nullptr;
  QWidget *card_ = nullptr;
  QVBoxLayout *cardColumn_ = nullptr;
  QWidget *answers_ = nullptr;
};
