#include "exam_generator/exam_grade_picker_sheet.h"

#include "platform/core/bidi_text.h"

#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_picker_row.h"
#include "platform/ui/bottom_sheet.h"

ExamGradePickerSheet::ExamGradePickerSheet(AiExamGeneratorPageState &page, const QString &selectedGradeId,
                                           QWidget *parent)
    : ExamScrollSheet(QStringLiteral(u"اختر الصف الدراسي (المناهج الرسمية الجديدة 2026 / 2027)"), parent),
      page_(&page) {
  setObjectName(QStringLiteral("examGradePickerSheet"));
  body()->setSpacing(6);
  for (const ExamGradeEntry &grade : AiExamGeneratorPageState::examGrades()) {
    auto *row = new ExamPickerRow(this);
    const bool selected = grade.id == selectedGradeId;
    row->setIconName(selected ? QStringLiteral("check") : QStringLiteral("school"));
    row->setTitle(grade.name);
    // The English name and the official syllabus line read left to right under the Arabic name;
    // the Arabic line keeps its brackets and its English counts where it wraps.
    row->setSubtitle(bidi::leftToRightLine(grade.nameEn + QStringLiteral("  •  ") + grade.blueprintSummary));
    row->setSubtitleLeftToRight();
    row->setSelected(selected);
    connect(row, &QAbstractButton::clicked, this, [this, id = grade.id] { choose(id); });
    body()->addWidget(row);
    rows_ << row;
  }
  body()->addStretch(1);
}

void ExamGradePickerSheet::choose(const QString &gradeId) {
  BottomSheet::dismiss(this);
  if (page_) page_->chooseGrade(gradeId);
}

#include "moc_exam_grade_picker_sheet.cpp"
