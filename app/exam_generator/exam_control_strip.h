// The strip over the split view and the full preview: the grade card, the model letter menu,
// the template pill, and the unit card under them.
#pragma once
#include <QWidget>

class AiExamGeneratorPageState;
class ElidedLabel;
class QLabel;
class QToolButton;
class StatusChip;

class ExamControlStrip : public QWidget {
 public:
  explicit ExamControlStrip(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

  // Choosing a letter, even the current one, resets the exam to that letter's default items.
  static void chooseModelLetter(AiExamGeneratorPageState &page, const QString &letter);

 private:
  void restyle();
  void refresh();

  AiExamGeneratorPageState &page_;
  QWidget *gradeCard_;
  QWidget *unitCard_;
  QLabel *school_;
  QLabel *caption_;
  QToolButton *change_;
  QLabel *arrow_;
  ElidedLabel *gradeName_;
  QToolButton *modelButton_;
  QToolButton *templatePill_;
  StatusChip *unitBadge_;
  ElidedLabel *unitTitle_;
  StatusChip *mcqBadge_;
};
