#include "student_screens/cockpit_lesson_picker.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/text_role.h"

QCoro::Task<std::optional<CockpitChoice>> CockpitLessonPicker::show(QWidget *context, CockpitChoice start) {
  auto *picker = new CockpitLessonPicker(std::move(start));
  co_return co_await BottomSheet::show<CockpitChoice>(context, picker);
}

CockpitLessonPicker::CockpitLessonPicker(CockpitChoice start, QWidget *parent)
    : QWidget(parent), choice_(std::move(start)) {
  setObjectName(QStringLiteral("cockpitLessonPicker"));
  setLayoutDirection(Qt::RightToLeft);
  const CockpitCurriculum &map = CockpitCurriculum::current();
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(20, 12, 20, 20);
  auto *title = new QLabel(QStringLiteral(u"اختر صفك ودرس المذاكرة"), this);
  setTextRole(title, TextRole::title);
  column->addWidget(title);
  grade_ = new QComboBox(this);
  grade_->setObjectName(QStringLiteral("student_cockpit_grade"));
  unit_ = new QComboBox(this);
  unit_->setObjectName(QStringLiteral("student_cockpit_unit"));
  lesson_ = new QComboBox(this);
  lesson_->setObjectName(QStringLiteral("student_cockpit_lesson"));
  for (QComboBox *box : {grade_, unit_, lesson_}) column->addWidget(box);
  for (const QString &id : map.gradeIds()) grade_->addItem(map.gradeTitle(id), id);

  connect(grade_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_) return;
    const CockpitCurriculum &map = CockpitCurriculum::current();
    choice_.gradeId = grade_->currentData().toString();
    const CockpitPosition recommended = map.recommended(choice_.gradeId);
    choice_.unit = recommended.unit;
    choice_.lesson = recommended.lesson;
    fill();
  });
  connect(unit_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_ || unit_->currentIndex() < 0) return;
    const CockpitCurriculum &map = CockpitCurriculum::current();
    choice_.unit = unit_->currentData().toInt();
    const QList<CockpitLesson> lessons = map.lessons(choice_.gradeId, choice_.unit);
    choice_.lesson = lessons.isEmpty() ? 1 : lessons.front().number;
    fill();
  });
  connect(lesson_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_ || lesson_->currentIndex() < 0) return;
    choice_.lesson = lesson_->currentData().toInt();
  });

  auto *apply = new QPushButton(QStringLiteral(u"تطبيق الدرس المختار"), this);
  apply->setObjectName(QStringLiteral("applyLesson"));
  apply->setMinimumHeight(44);
  connect(apply, &QPushButton::clicked, this, [this] { BottomSheet::finish<CockpitChoice>(this, choice_); });
  column->addWidget(apply);
  fill();
}

void CockpitLessonPicker::fill() {
  const CockpitCurriculum &map = CockpitCurriculum::current();
  filling_ = true;
  grade_->setCurrentIndex(std::max(0, grade_->findData(choice_.gradeId)));
  unit_->clear();
  for (int unit : map.units(choice_.gradeId)) unit_->addItem(QStringLiteral("Unit %1").arg(unit), unit);
  unit_->setCurrentIndex(unit_->findData(choice_.unit));
  lesson_->clear();
  for (const CockpitLesson &l : map.lessons(choice_.gradeId, choice_.unit)) {
    lesson_->addItem(QStringLiteral("Lesson %1 • ").arg(l.number) + l.titleEn, l.number);
  }
  lesson_->setCurrentIndex(lesson_->findData(choice_.lesson));
  unit_->setEnabled(unit_->count() > 0);
  lesson_->setEnabled(lesson_->count() > 0);
  filling_ = false;
}

#include "moc_cockpit_lesson_picker.cpp"
