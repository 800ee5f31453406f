#include "classroom_prep/weekly_assessment_model.h"

#include <algorithm>

namespace {

QString waSheetTitle(int week) {
  return QStringLiteral(u"الأسبوع ") + QString::number(week) + QStringLiteral(u" — ورقة الأداءات والتقييم الأسبوعي");
}

// The book's multiple-choice questions as drills; an open question or one without its right
// option makes none.
QList<RevisionMcqDrill> waDrillsOf(const QList<AssessmentItem> &items) {
  QList<RevisionMcqDrill> drills;
  for (const AssessmentItem &item : items)
    for (const AssessmentQuestion &q : item.questions) {
      if (q.options.size() < 2 || !q.correctIndex) continue;
      const int correct = std::clamp(*q.correctIndex, 0, static_cast<int>(q.options.size()) - 1);
      drills.append({q.prompt, q.options, correct, QString(), true});
    }
  return drills;
}

WeeklyAssessmentModel waFromSheet(const UnitRevisionSheetModel &sheet, int week) {
  WeeklyAssessmentModel m;
  m.gradeTitle = sheet.gradeTitle;
  m.unitTitle = sheet.unitTitle;
  m.sheetTitle = waSheetTitle(week);
  m.teacherName = sheet.teacherName;
  return m;
}

}  // namespace

WeeklyAssessmentModel WeeklyAssessmentModel::fromAssessmentBook(bool includeAnswerKey,
                                                                const AssessmentLookupResult &lookup,
                                                                const UnitRevisionSheetModel &sheet, int week) {
  WeeklyAssessmentModel m = waFromSheet(sheet, week);
  m.classworkItems = lookup.byKind(AssessmentKind::classroomPerformance);
  m.homeworkItems = lookup.byKind(AssessmentKind::homework);
  m.quizItems = lookup.byKind(AssessmentKind::weeklyQuiz);
  m.classworkMcqs = waDrillsOf(m.classworkItems);
  m.homeworkMcqs = waDrillsOf(m.homeworkItems);
  m.quizMcqs = waDrillsOf(m.quizItems);
  if (lookup.isOfficial)
    m.sourceNote = QStringLiteral(u"المصدر: كتاب الأداءات والتقييمات الرسمي (الوزارة 2026/2027)");
  else
    m.sourceNote = lookup.noticeAr.value_or(QStringLiteral(u"بنود مقترحة من بنك المنهج (غير مأخوذة من الكتاب الرسمي)"));
  m.isOfficial = lookup.isOfficial;
  m.includeAnswerKey = includeAnswerKey;
  return m;
}

WeeklyAssessmentModel WeeklyAssessmentModel::fromUnitSheet(const UnitRevisionSheetModel &sheet, int week) {
  WeeklyAssessmentModel m = waFromSheet(sheet, week);
  const qsizetype n = sheet.drills.size();
  const auto slice = [&](qsizetype start, qsizetype count) {
    QList<RevisionMcqDrill> out;
    if (n == 0) return out;
    for (qsizetype i = 0; i < count; ++i) out.append(sheet.drills.at((start + i) % n));
    return out;
  };
  m.classworkMcqs = slice(0, 4);
  m.homeworkMcqs = slice(4, 4);
  m.quizMcqs = slice(8, 5);
  m.includeAnswerKey = true;
  m.isOfficial = false;
  m.sourceNote = QStringLiteral(u"بنود من بنك الوحدة");
  return m;
}

WeeklyAssessmentModel WeeklyAssessmentModel::copyWith(PrepPdfFontFamily family, bool answerKey, PrepPrintTheme theme,
                                                      const QString &school, double scale) const {
  WeeklyAssessmentModel m = *this;
  m.fontFamily = family;
  m.includeAnswerKey = answerKey;
  m.printTheme = theme;
  m.schoolName = school;
  m.fontScale = scale;
  return m;
}

bool WeeklyAssessmentModel::hasStructuredItems() const {
  return !classworkItems.isEmpty() || !homeworkItems.isEmpty() || !quizItems.isEmpty();
}
