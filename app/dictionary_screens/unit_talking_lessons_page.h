// One unit's words as talking cards, split into lesson groups, narrowed to the core exam words
// or a search, shown as a list of cards or one flip card at a time, with an auto-play bar that
// speaks the shown words one after another. Auto-play and speech stop when the screen closes.
#pragma once
#include <QWidget>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;
class ChoiceChips;

class UnitTalkingLessonsPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int autoPlayStepMs = 2600;
  static constexpr int followScrollMs = 350;

  UnitTalkingLessonsPage(BankGradeInfo grade, BankUnit unit, QWidget *parent = nullptr);
  ~UnitTalkingLessonsPage() override;

  QList<BankVocab> shownWords() const;
  bool isAutoPlaying() const { return autoPlaying_; }
  int autoPlayIndex() const { return autoPlayIndex_; }
  int cardIndex() const { return cardIndex_; }
  void startAutoPlay();
  void stopAutoPlay();
  void setCoreWordsOnly(bool on);
  void setFlashcardsMode(bool on);
  void selectDivision(const QString &id);

 private:
  QCoro::Task<> playNextWordSequentially(QList<BankVocab> run, quint64 generation);
  void followSpokenCard();
  void toggleLessonSplit();
  void rebuild();
  void rebuildChips();
  void refreshAutoPlayBar(const QList<BankVocab> &words);
  BankGradeInfo grade_;
  BankUnit unit_;
  QString divisionId_ = QStringLiteral("all");
  bool individualLessons_ = false;
  bool coreOnly_ = false;
  bool flashcards_ = false;
  int cardIndex_ = 0;
  bool cardTurned_ = false;
  bool autoPlaying_ = false;
  int autoPlayIndex_ = -1;
  quint64 runGeneration_ = 0;
  QTimer *autoPlayTimer_ = nullptr;
  QLineEdit *search_ = nullptr;
  QLabel *searchCount_ = nullptr;
  QWidget *chipsHost_ = nullptr;
  QVBoxLayout *chipsColumn_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  QVBoxLayout *body_ = nullptr;
  QList<QWidget *> cards_;  // the list's cards in shown order, while the list is on screen
  QPushButton *play_ = nullptr;
  QLabel *status_ = nullptr;
  QToolButton *coreButton_ = nullptr;
  QToolButton *viewButton_ = nullptr;
};
