/*
 * Builds the grade, unit and lesson combo boxes from one set of inputs and reports the user's
 * picks through the handlers in it. Each new set of inputs discards the fields and builds them
 * again, so a field's items and selection follow from the inputs alone. The order matters: the
 * grade decides the units, and grade and unit together decide the lessons. A pick does not change
 * the inputs here; the fields follow it once the owner calls setInputs.
 */
#include "worksheets/unified_curriculum_selector.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "curriculum/curriculum_map_service.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/style_role.h"

namespace {

QComboBox *comboField(const QString &key, QWidget *parent) {
  auto *combo = new QComboBox(parent);
  combo->setObjectName(key);
  // Items are one line each, cut with an ellipsis rather than widening the row.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(8);
  combo->view()->setTextElideMode(Qt::ElideRight);
  combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return combo;
}

// Adding the combo to the column makes box its parent, so caption and combo form one grid item and
// Qt deletes them together with the box.
QWidget *labelled(const QString &label, QComboBox *combo, QWidget *parent) {
  auto *box = new QWidget(parent);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto *caption = new QLabel(label, box);
  setStyleRole(caption, StyleRole::secondaryText);
  column->addWidget(caption);
  column->addWidget(combo);
  return box;
}

}  // namespace

UnifiedCurriculumSelector::UnifiedCurriculumSelector(CurriculumSelectorInputs inputs, QWidget *parent)
    : QWidget(parent), in_(std::move(inputs)) {
  setObjectName(QStringLiteral("unifiedCurriculumSelector"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(10);
  grid_->setVerticalSpacing(8);
  rebuild();
}

void UnifiedCurriculumSelector::setInputs(CurriculumSelectorInputs inputs) {
  in_ = std::move(inputs);
  rebuild();
}

void UnifiedCurriculumSelector::rebuild() {
  clearLayout(grid_);
  // Cleared before any early return below, so lessonField() gives null when this pass builds no
  // lesson field.
  grade_ = unit_ = lesson_ = nullptr;

  const QString gradeId = UnitRevisionDataLoader::normalizeGradeId(in_.gradeId);
  QList<RevisionUnitChoice> units;
  // A given list is used even when it is empty, which leaves the unit field without items; the
  // curriculum map is asked only when no list was given.
  if (in_.units) {
    units = *in_.units;
  } else {
    for (const CurriculumUnitMap &unit : CurriculumMapService::unitsFor(gradeId))
      units << RevisionUnitChoice{QStringLiteral("Unit %1: %2").arg(unit.number).arg(unit.titleEn), unit.number};
  }
  // A current unit the list lacks falls back to the first: with units 1 to 6 and 9 asked, unit 1
  // is shown. The lessons below are looked up by this number too, so both fields speak of the same
  // unit.
  int selectedUnit = units.isEmpty() ? 1 : units.first().unitNumber;
  for (const RevisionUnitChoice &unit : units)
    if (unit.unitNumber == in_.currentUnitNumber) selectedUnit = unit.unitNumber;

  grade_ = comboField(in_.keyPrefix + QStringLiteral("_grade_") + gradeId, this);
  for (const RevisionGradeOption &option : RevisionGradeOption::all()) {
    grade_->addItem(option.title, option.gradeId);
    if (option.gradeId == gradeId) grade_->setCurrentIndex(grade_->count() - 1);
  }
  // QComboBox emits activated for the user's picks only, so the setCurrentIndex calls during a
  // rebuild do not reach the handlers.
  connect(grade_, &QComboBox::activated, this, [this](int index) {
    const QString id = grade_->itemData(index).toString();
    if (!id.isEmpty() && in_.onGradeChanged) in_.onGradeChanged(id);
  });

  unit_ = comboField(
      in_.keyPrefix + QStringLiteral("_unit_") + gradeId + QLatin1Char('_') + QString::number(selectedUnit), this);
  for (const RevisionUnitChoice &unit : units) {
    // An English title in the right-to-left field keeps its closing mark ("Why Do We Like
    // Stories?") at its end.
    unit_->addItem(bidi::isolateLeftToRight(unit.title), unit.unitNumber);
    if (unit.unitNumber == selectedUnit) unit_->setCurrentIndex(unit_->count() - 1);
  }
  connect(unit_, &QComboBox::activated, this, [this](int index) {
    const QVariant number = unit_->itemData(index);
    if (number.isValid() && in_.onUnitChanged) in_.onUnitChanged(number.toInt());
  });

  grid_->addWidget(labelled(QStringLiteral(u"الصف الدراسي"), grade_, this), 0, 0);
  grid_->addWidget(labelled(QStringLiteral(u"الوحدة"), unit_, this), 0, 1);
  // The row's width is shared 6 to 5, so the grade field gets a little over half; the lesson field
  // below spans both columns.
  grid_->setColumnStretch(0, 6);
  grid_->setColumnStretch(1, 5);

  if (!in_.showLesson || !in_.onLessonChanged) return;
  const QList<CurriculumLesson> lessons = CurriculumMapService::lessonsFor(gradeId, selectedUnit);
  if (lessons.isEmpty()) return;
  const int wanted = in_.currentLessonNumber.value_or(1);
  lesson_ = comboField(in_.keyPrefix + QStringLiteral("_lesson_") + gradeId + QLatin1Char('_') +
                           QString::number(selectedUnit) + QLatin1Char('_') + QString::number(wanted),
                       this);
  int selected = 0;
  for (int i = 0; i < lessons.size(); ++i) {
    const CurriculumLesson &l = lessons[i];
    // Title and pages go in through one arg call, so a percent sign with a digit in a title is not
    // taken for the place of the pages.
    lesson_->addItem(
        bidi::isolateLeftToRight(QStringLiteral("Lesson %1: %2 (%3)").arg(l.number).arg(l.titleEn, l.pages)), l.number);
    if (l.number == wanted) selected = i;
  }
  // When no lesson has the wanted number, selected is still 0 and the first lesson shows.
  lesson_->setCurrentIndex(selected);
  connect(lesson_, &QComboBox::activated, this, [this](int index) {
    const QVariant number = lesson_->itemData(index);
    if (number.isValid() && in_.onLessonChanged) in_.onLessonChanged(number.toInt());
  });
  grid_->addWidget(labelled(QStringLiteral(u"الدرس (خريطة المنهج الرسمية)"), lesson_, this), 1, 0, 1, 2);
}

#include "moc_unified_curriculum_selector.cpp"
