#include "student_screens/cockpit_lesson_picker.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/text_role.h"
#include "worksheets/unified_curriculum_selector.h"

QCoro::Task<std::optional<CockpitChoice>> CockpitLessonPicker::show(QWidget *context, CockpitChoice start) {
  auto *picker = new CockpitLessonPicker(std::move(start));
  co_return co_await BottomSheet::show<CockpitChoice>(context, picker);
}

CockpitLessonPicker::CockpitLessonPicker(CockpitChoice start, QWidget *parent)
    : QWidget(parent), choice_(std::move(start)) {
  setObjectName(QStringLiteral("cockpitLessonPicker"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(20, 12, 20, 20);
  auto *title = new QLabel(QStringLiteral(u"اختر صفك ودرس المذاكرة"), this);
  setTextRole(title, TextRole::title);
  column->addWidget(title);
  selector_ = new UnifiedCurriculumSelector(inputs(), this);
  column->addWidget(selector_);

  auto *apply = new QPushButton(QStringLiteral(u"تطبيق الدرس المختار"), this);
  apply->setObjectName(QStringLiteral("applyLesson"));
  apply->setMinimumHeight(44);
  connect(apply, &QPushButton::clicked, this, [this] { BottomSheet::finish<CockpitChoice>(this, choice_); });
  column->addWidget(apply);
}

CurriculumSelectorInputs CockpitLessonPicker::inputs() {
  CurriculumSelectorInputs in;
  in.gradeId = choice_.gradeId;
  in.currentUnitNumber = choice_.unit;
  in.currentLessonNumber = choice_.lesson;
  in.showLesson = true;
  in.keyPrefix = QStringLiteral("student_cockpit");
  // A new grade opens on its lesson of this week; a new unit on its first lesson.
  in.onGradeChanged = [this](const QString &gradeId) {
    const CockpitPosition recommended = CockpitCurriculum::current().recommended(gradeId);
    choice_ = {gradeId, recommended.unit, recommended.lesson};
    refresh();
  };
  in.onUnitChanged = [this](int unit) {
    const QList<CockpitLesson> lessons = CockpitCurriculum::current().lessons(choice_.gradeId, unit);
    choice_.unit = unit;
    choice_.lesson = lessons.isEmpty() ? 1 : lessons.front().number;
    refresh();
  };
  in.onLessonChanged = [this](int lesson) {
    choice_.lesson = lesson;
    refresh();
  };
  return in;
}

// The selector's fields are rebuilt from the working copy; the field that called stays alive
// until its signal has returned.
void CockpitLessonPicker::refresh() {
  QMetaObject::invokeMethod(
      this, [this] { selector_->setInputs(inputs()); }, Qt::QueuedConnection);
}

#include "moc_cockpit_lesson_picker.cpp"
