// The unit sheet of the exam generator: one unit, or several units of the grade merged into one
// cumulative exam. The sheet keeps its mode and ticked units to itself until a unit is tapped
// in single mode or the apply button is pressed; closing it otherwise changes nothing.
#pragma once
#include <QList>
#include <QPointer>
#include <QSet>

#include "curriculum_units/modern_unit_data.h"
#include "exam_generator/exam_scroll_sheet.h"

class AiExamGeneratorPageState;
class ChoiceChips;
class ExamPickerRow;
class QLabel;
class QPushButton;
class QWidget;

class ExamUnitPickerSheet : public ExamScrollSheet {
  Q_OBJECT

 public:
  ExamUnitPickerSheet(AiExamGeneratorPageState &page, const UnitList &units, int currentUnitNumber,
                      QWidget *parent = nullptr);

  ChoiceChips *modeChips() const { return modeChips_; }
  QLabel *countLabel() const { return countLabel_; }
  QPushButton *toggleAllButton() const { return toggleAll_; }
  QPushButton *applyButton() const { return apply_; }
  // In the order of the units given.
  const QList<ExamPickerRow *> &rows() const { return rows_; }
  bool isMultiUnit() const { return multiUnit_; }

 private:
  void tapUnit(int unitNumber);
  void toggleAll();
  void apply();
  void refresh();
  bool isRowSelected(int unitNumber) const;

  QPointer<AiExamGeneratorPageState> page_;
  UnitList units_;
  int openedWithUnit_;
  bool pageIsCumulative_;
  bool multiUnit_;
  QSet<int> ticked_;

  ChoiceChips *modeChips_;
  QWidget *countRow_;
  QLabel *countLabel_;
  QPushButton *toggleAll_;
  QList<ExamPickerRow *> rows_;
  QPushButton *apply_;
};
