// The one grade, unit and (optional) lesson chooser the teacher and student tools share: the
// nine worksheet grades, the unit titles and the curriculum map's lessons. It keeps no state:
// the owning screen passes the current values in, hears every choice through its handlers
// (also a choice of the current value) and sets the new values, which rebuilds the fields.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "worksheets/unit_revision_data_loader.h"

class QComboBox;
class QGridLayout;

struct CurriculumSelectorInputs {
  QString gradeId;
  int currentUnitNumber = 1;
  std::optional<int> currentLessonNumber;
  std::function<void(const QString &)> onGradeChanged;
  std::function<void(int)> onUnitChanged;
  std::function<void(int)> onLessonChanged;  // without it no lesson field is shown
  bool showLesson = false;
  std::optional<QList<RevisionUnitChoice>> units;  // none: the curriculum map's units
  QString keyPrefix;
};

class UnifiedCurriculumSelector : public QWidget {
  Q_OBJECT
 public:
  explicit UnifiedCurriculumSelector(CurriculumSelectorInputs inputs, QWidget *parent = nullptr);
  void setInputs(CurriculumSelectorInputs inputs);

  QComboBox *gradeField() const { return grade_; }
  QComboBox *unitField() const { return unit_; }
  QComboBox *lessonField() const { return lesson_; }  // null while hidden

 private:
  void rebuild();

  CurriculumSelectorInputs in_;
  QGridLayout *grid_;
  QComboBox *grade_ = nullptr;
  QComboBox *unit_ = nullptr;
  QComboBox *lesson_ = nullptr;
};
