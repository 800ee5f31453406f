// The cockpit's lesson picker: a working copy of grade, unit and lesson, chosen from the
// curriculum map through the tools' shared selector; "تطبيق الدرس المختار" closes the sheet with
// it, any other close with nothing.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "student_screens/cockpit_curriculum.h"
#include "worksheets/unified_curriculum_selector.h"

struct CockpitChoice {
  QString gradeId;
  int unit = 1;
  int lesson = 1;
};

class CockpitLessonPicker : public QWidget {
  Q_OBJECT
 public:
  static QCoro::Task<std::optional<CockpitChoice>> show(QWidget *context, CockpitChoice start);

  explicit CockpitLessonPicker(CockpitChoice start, QWidget *parent = nullptr);
  const CockpitChoice &choice() const { return choice_; }
  UnifiedCurriculumSelector *selector() const { return selector_; }

 private:
  CurriculumSelectorInputs inputs();
  void refresh();

  CockpitChoice choice_;
  UnifiedCurriculumSelector *selector_ = nullptr;
};
