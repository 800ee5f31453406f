#include "curriculum/assessment_book_service.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>

#include "curriculum/assessment_book_content.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_map_service.h"

namespace {

constexpr int kWeeks = 12;
constexpr int kClassworkDrills = 3;
constexpr int kQuizDrills = 4;
constexpr int kHomeworkRows = 4;

const QHash<QString, QList<AssessmentItem>> &officialBooks() {
  static const QHash<QString, QList<AssessmentItem>> books = assessment_book_content::loadAll();
  return books;
}

const QList<AssessmentItem> &bookOf(const QString &gradeId) {
  static const QList<AssessmentItem> none;
  const auto &books = officialBooks();
  const auto it = books.constFind(gradeId);
  return it == books.constEnd() ? none : *it;
}

int positiveModulo(int value, int divisor) { return divisor <= 0 ? 0 : ((value % divisor) + divisor) % divisor; }

int unitForWeek(const QString &gradeId, int week) {
  week = std::clamp(week, 1, kWeeks);
  if (gradeId == QLatin1String("sec1")) {
    if (week <= 3) return 1;
    if (week <= 5) return 2;
    if (week <= 7) return 3;
    if (week <= 9) return 4;
    if (week <= 11) return 5;
    return 6;
  }
  return (week - 1) / 2 + 1;
}

int estimateWeekForLesson(const QString &gradeId, int unit, int lesson) {
  const AssessmentItem *nearest = nullptr;
  for (const AssessmentItem &item : bookOf(gradeId)) {
    if (item.unit != unit) continue;
    if (!nearest || std::abs(item.lesson - lesson) < std::abs(nearest->lesson - lesson)) nearest = &item;
  }
  if (nearest) return nearest->week;
  int lessons = static_cast<int>(CurriculumMapService::lessonsFor(gradeId, unit).size());
  if (lessons == 0) lessons = 4;
  const int week = lesson <= lessons / 2.0 ? 2 * unit - 1 : 2 * unit;
  return std::clamp(week, 1, kWeeks);
}

QString missingOfficialNoticeAr(const QString &gradeId, int unit, int week, std::optional<int> lessonNumber = {}) {
  const QString title = CurriculumMapService::gradeMapFor(gradeId).titleAr;
  if (gradeId == QLatin1String("prep2") || gradeId == QLatin1String("sec3")) {
    return QStringLiteral(u"لا يتوفر كتاب أداءات وتقييمات رسمي صادر من الوزارة لـ ") + title +
           QStringLiteral(u" حتى الآن؛ يتم توليد بنود مقترحة من بنك الوحدة (الوحدة ") + QString::number(unit) +
           QStringLiteral(u") وتُوسم بأنها غير رسمية.");
  }
  if (gradeId == QLatin1String("sec1") && week > 7) {
    return QStringLiteral(u"الملفات الرسمية المتاحة من الوزارة لـ ") + title +
           QStringLiteral(u" تغطي الأسابيع 1–7 (الوحدات 1–3) فقط؛ تم توليد بنود الأسبوع ") + QString::number(week) +
           QStringLiteral(u" من بنك الوحدة وتوسيمها كمقترحة.");
  }
  if (gradeId == QLatin1String("sec2_bac") && (unit == 6 || week > 10)) {
    return QStringLiteral(u"كتاب التقييمات الرسمي لمسار البكالوريا المصرية (") + title +
           QStringLiteral(
               u") يغطي الوحدات 1–5 (الأسابيع 1–10) فقط؛ الوحدة السادسة مراجعة عامة وتُولد بنودها كمقترحة من بنك المنهج.");
  }
  const QString place = lessonNumber ? QStringLiteral(u"الوحدة ") + QString::number(unit) +
                                           QStringLiteral(u" - الدرس ") + QString::number(*lessonNumber)
                                     : QStringLiteral(u"الأسبوع ") + QString::number(week) +
                                           QStringLiteral(u" (الوحدة ") + QString::number(unit) + QStringLiteral(")");
  return QStringLiteral(u"لم يُدرج بند رسمي منفرد لـ ") + place + QStringLiteral(u" في كتاب ") + title +
         QStringLiteral(
             u"؛ تم توليد بنود مقترحة مرتبطة بأهداف ومفردات الدرس وتوسيمها بأنها غير مأخوذة من الكتاب الرسمي.");
}

std::optional<AssessmentQuestion> mcqFrom(const RevisionMcqDrill &drill) {
  if (drill.options.size() < 2) return std::nullopt;
  const int right = drill.clampedCorrectIndex();
  return AssessmentQuestion{drill.question,       drill.options, right,
                            drill.options[right], 1.0,           AssessmentQuestionFormat::mcq};
}

AssessmentQuestion openQuestion(const QString &prompt, const QString &answer, double marks) {
  return AssessmentQuestion{prompt, {}, std::nullopt, answer, marks, AssessmentQuestionFormat::writing};
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QList<AssessmentQuestion> takeMcqs(const QList<RevisionMcqDrill> &drills, int count,
                                   const std::optional<CurriculumLesson> &lesson, const QList<RevisionVocabRow> &rows,
                                   int start) {
  QList<AssessmentQuestion> out;
  const int n = static_cast<int>(drills.size());
  for (int i = 0; i < count && i < n; ++i) {
    if (const auto question = mcqFrom(drills[positiveModulo(start + i, n)])) out << *question;
  }
  if (!out.isEmpty()) return out;
  QString word;
  for (const RevisionVocabRow &row : rows) {
    if (!row.word.trimmed().isEmpty()) {
      word = row.word.trimmed();
      break;
    }
  }
  if (word.isEmpty() && lesson && !lesson->vocabulary.isEmpty()) word = lesson->vocabulary.constFirst();
  if (word.isEmpty()) word = QStringLiteral("target concept");
  const QString structure = lesson && !lesson->languageFocus.isEmpty()
                                ? lesson->languageFocus.join(QStringLiteral(", "))
                                : QStringLiteral("unit grammar structure");
  out << openQuestion(QStringLiteral("Write two meaningful sentences using ") + quoted(word) +
                          QStringLiteral(" and practicing (") + structure + QStringLiteral(")."),
                      QStringLiteral("Accept any grammatically accurate sentence using ") + word + QStringLiteral("."),
                      2.0);
  return out;
}

QList<AssessmentQuestion> buildHomeworkQuestions(const std::optional<CurriculumLesson> &lesson, int index,
                                                 const QList<RevisionMcqDrill> &drills,
                                                 const QList<RevisionVocabRow> &rows) {
  QList<AssessmentQuestion> out;
  if (!rows.isEmpty()) {
    QStringList shown, words;
    for (const RevisionVocabRow &row : rows.mid(0, kHomeworkRows)) {
      shown << row.word + QStringLiteral(" (") + row.meaningAr + QStringLiteral(")");
      words << row.word;
    }
    out << openQuestion(QStringLiteral("Use the following lesson vocabulary in sentences of your own: ") +
                            shown.join(QStringLiteral(u"، ")) + QStringLiteral("."),
                        words.join(QStringLiteral(", ")), 2.0);
  }
  if (!drills.isEmpty()) {
    if (const auto question = mcqFrom(drills[positiveModulo(index, static_cast<int>(drills.size()))])) out << *question;
  }
  if (out.isEmpty()) {
    const QString title = lesson && !lesson->titleEn.isEmpty() ? lesson->titleEn : QStringLiteral("this lesson");
    const QString covered = lesson && !lesson->objectives.isEmpty() ? lesson->objectives.join(QStringLiteral("; "))
                                                                    : QStringLiteral("this lesson");
    out << openQuestion(
        QStringLiteral(u"Summarize the main idea of ") + quoted(title) + QStringLiteral(u" in 3–5 sentences."),
        QStringLiteral("Accept any clear summary covering ") + covered + QStringLiteral("."), 3.0);
  }
  return out;
}

QList<AssessmentItem> buildFallbackItems(const UnitRevisionSheetModel &sheet, const QString &gradeId, int lesson,
                                         int unit, int week) {
  const std::optional<CurriculumLesson> record = CurriculumMapService::lessonFor(gradeId, unit, lesson);
  QString title;
  if (record) {
    title = record->titleEn;
  } else if (const CurriculumUnitMap *unitMap = CurriculumMapService::unitFor(gradeId, unit)) {
    title = unitMap->titleEn;
  } else {
    title = QStringLiteral("Unit %1 Lesson %2").arg(unit).arg(lesson);
  }
  const QList<RevisionMcqDrill> &drills = sheet.drills;
  const QList<RevisionVocabRow> rows = record ? CurriculumMapService::vocabForLesson(sheet, *record) : sheet.vocabRows;
  const int n = static_cast<int>(drills.size());
  const int offset = n == 0 ? 0 : positiveModulo((week - 1) * 4 + (lesson - 1) * 2, n);

  struct Part {
    AssessmentKind kind;
    const char *suffix;
    QString instructions;
    QList<AssessmentQuestion> questions;
  };
  const Part parts[] = {
      {AssessmentKind::classroomPerformance, "_CP", QStringLiteral("Choose the correct answer from a, b, c, or d:"),
       takeMcqs(drills, kClassworkDrills, record, rows, offset)},
      {AssessmentKind::homework, "_HW", QStringLiteral("Complete the vocabulary & language practice tasks:"),
       buildHomeworkQuestions(record, offset + 6, drills, rows)},
      {AssessmentKind::weeklyQuiz, "_WQ",
       QStringLiteral(u"Weekly Quiz — Choose the correct answer from a, b, c, or d:"),
       takeMcqs(drills, kQuizDrills, record, rows, offset + 3)},
  };
  const QString idStem = gradeId.toUpper() + QStringLiteral("_FB_U%1_W%2_L%3").arg(unit).arg(week).arg(lesson);
  QList<AssessmentItem> items;
  for (const Part &part : parts) {
    AssessmentItem item;
    item.id = idStem + QLatin1String(part.suffix);
    item.gradeId = gradeId;
    item.unit = unit;
    item.week = week;
    item.lesson = lesson;
    item.title = title;
    item.kind = part.kind;
    item.instructions = part.instructions;
    item.questions = part.questions;
    for (const AssessmentQuestion &question : part.questions) item.totalMarks += question.marks;
    item.isOfficial = false;
    item.sourceNote = QStringLiteral(u"مقترح من بنك المنهج");
    items << item;
  }
  return items;
}

AssessmentLookupResult official(QList<AssessmentItem> items) { return {true, false, std::nullopt, std::move(items)}; }

AssessmentLookupResult missing(const QString &notice, QList<AssessmentItem> generated, bool allowGenerated) {
  if (!allowGenerated) return {false, false, notice, {}};
  return {false, true, notice, std::move(generated)};
}

}  // namespace

QList<AssessmentItem> AssessmentBookService::officialItemsForGrade(const QString &grade) {
  return bookOf(ComprehensiveCurriculumBank::normalizeGradeId(grade));
}

QList<int> AssessmentBookService::officialWeeksForGrade(const QString &grade) {
  QSet<int> weeks;
  for (const AssessmentItem &item : officialItemsForGrade(grade)) weeks.insert(item.week);
  QList<int> sorted(weeks.begin(), weeks.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

AssessmentLookupResult AssessmentBookService::forWeek(bool allowGenerated, const UnitRevisionSheetModel &sheet,
                                                      const QString &grade, int week) {
  const QString gradeId = ComprehensiveCurriculumBank::normalizeGradeId(grade);
  QList<AssessmentItem> found;
  for (const AssessmentItem &item : bookOf(gradeId))
    if (item.week == week) found << item;
  if (!found.isEmpty()) return official(found);

  const int unit = unitForWeek(gradeId, week);
  const QString notice = missingOfficialNoticeAr(gradeId, unit, week);
  if (!allowGenerated) return missing(notice, {}, false);
  const QList<CurriculumLesson> lessons = CurriculumMapService::lessonsFor(gradeId, unit);
  int lesson = 1;
  if (!lessons.isEmpty()) lesson = week % 2 == 1 ? lessons.constFirst().number : lessons.constLast().number;
  return missing(notice, buildFallbackItems(sheet, gradeId, lesson, unit, week), true);
}

AssessmentLookupResult AssessmentBookService::forLesson(bool allowGenerated, const UnitRevisionSheetModel &sheet,
                                                        const QString &grade, int lessonNumber, int unitNumber) {
  const QString gradeId = ComprehensiveCurriculumBank::normalizeGradeId(grade);
  QList<AssessmentItem> found;
  for (const AssessmentItem &item : bookOf(gradeId))
    if (item.unit == unitNumber && item.lesson == lessonNumber) found << item;
  if (!found.isEmpty()) return official(found);

  const int week = estimateWeekForLesson(gradeId, unitNumber, lessonNumber);
  const QString notice = missingOfficialNoticeAr(gradeId, unitNumber, week, lessonNumber);
  if (!allowGenerated) return missing(notice, {}, false);
  return missing(notice, buildFallbackItems(sheet, gradeId, lessonNumber, unitNumber, week), true);
}
