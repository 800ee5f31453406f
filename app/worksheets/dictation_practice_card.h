// The practice card of the vocabulary dictation: the mode chips, the progress and the current
// word asked in the session's mode (spelling, meaning choice or oral marking), or the session's
// result. An answer or the next word changes the card in place: its widgets are built again
// only when the mode changes or the session starts or ends.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "worksheets/dictation_practice.h"

class ChoiceChips;
class NoteLabel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class DictationPracticeCard : public QWidget {
  Q_OBJECT
 public:
  static constexpr int meaningOptions = 4;

  explicit DictationPracticeCard(QWidget *parent = nullptr);

  // Shows the session as it stands. resultNote: the line under a finished session's score
  // (none without an assignment).
  void showPractice(const DictationPractice &practice, DictationPracticeMode mode,
                    const std::optional<QString> &resultNote);
  // The typed spelling; empty outside the spelling mode.
  QString typedSpelling() const;

 signals:
  void modeChosen(DictationPracticeMode mode);
  void spellingSubmitted();
  void meaningChosen(const QString &option);
  void oralMarked(bool known);
  void nextRequested();
  void restartRequested();

 private:
  enum class Shape { none, empty, finished, spelling, meaning, oral };

  void clear();
  void buildEmpty();
  void buildFinished(bool withNote);
  void buildQuestion(DictationPracticeMode mode);
  void buildSpelling();
  void buildMeaning();
  void buildOral();
  void updateFinished(const DictationPractice &practice, const std::optional<QString> &resultNote);
  void updateQuestion(const DictationPractice &practice);

  Shape shape_ = Shape::none;
  DictationPracticeMode mode_ = DictationPracticeMode::voiceSpelling;
  QString word_;
  QWidget *body_ = nullptr;
  QVBoxLayout *column_ = nullptr;
  // Finished.
  QLabel *score_ = nullptr;
  QLabel *note_ = nullptr;
  // Every question.
  ChoiceChips *modes_ = nullptr;
  QProgressBar *progress_ = nullptr;
  QLabel *position_ = nullptr;
  QLabel *correct_ = nullptr;
  QPushButton *next_ = nullptr;
  // Spelling.
  QLabel *meaning_ = nullptr;
  QLineEdit *spelling_ = nullptr;
  NoteLabel *feedback_ = nullptr;
  QPushButton *check_ = nullptr;
  // Meaning choice and oral marking.
  QLabel *wordLabel_ = nullptr;
  QList<QPushButton *> options_;
};
