// Card 1 of the setup step: what the exam covers (scope, school type and advanced-level
// books, grade, unit or units) and how hard it is (difficulty, model letter, the AI button).
// It refreshes its controls in place, so a field being typed in keeps its focus.
#pragma once
#include <QFrame>
#include <QList>

#include "exam_generator/setup_step_rules.h"

class AiExamGeneratorPageState;
class ChoiceChips;
class ElidedLabel;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusChip;

class SetupScopeCard : public QFrame {
  Q_OBJECT
 public:
  explicit SetupScopeCard(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

  void refresh();

  ChoiceChips *scopeChips() const { return scope_; }
  ChoiceChips *schoolTypeChips() const { return schoolType_; }
  ChoiceChips *difficultyChips() const { return difficulty_; }
  QComboBox *seriesBox() const { return series_; }
  QLineEdit *novelField() const { return novel_; }
  QPushButton *unitChip(int unitNumber) const;
  QWidget *gradeCard() const { return gradeCard_; }
  QWidget *unitCard() const { return unitCard_; }
  QPushButton *modelButton() const { return model_; }
  QPushButton *aiButton() const { return ai_; }

 private:
  QWidget *buildAdvancedBlock();
  QWidget *buildGradeCard();
  QWidget *buildUnitCard();
  void refreshUnitStrip(const exam_generator::SetupStepView &view);
  // The cards' fills and borders in the theme's mode, then everything refresh draws.
  void restyle();

  AiExamGeneratorPageState &page_;
  ChoiceChips *scope_ = nullptr;
  ChoiceChips *schoolType_ = nullptr;
  ChoiceChips *difficulty_ = nullptr;
  QWidget *advanced_ = nullptr;
  QComboBox *series_ = nullptr;
  QLineEdit *novel_ = nullptr;
  QWidget *gradeCard_ = nullptr;
  QLabel *gradeName_ = nullptr;
  QLabel *changeGrade_ = nullptr;
  QWidget *unitCard_ = nullptr;
  StatusChip *unitBadge_ = nullptr;
  ElidedLabel *unitTitle_ = nullptr;
  StatusChip *mcqBadge_ = nullptr;
  QHBoxLayout *strip_ = nullptr;
  QList<QPushButton *> unitChips_;
  QList<int> stripNumbers_;
  QPushButton *model_ = nullptr;
  QPushButton *ai_ = nullptr;
};
