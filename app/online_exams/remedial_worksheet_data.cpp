#include "online_exams/remedial_worksheet_data.h"

#include <algorithm>

#include "online_exams/online_exam_wrong_answers.h"

namespace {

// The stored model answer, or for a question saved without one the option it marks correct.
QString correctAnswerOf(const OnlineExamQuestion &q) {
  if (!q.correctAnswer.isEmpty()) return q.correctAnswer;
  if (q.correctIndex >= 0 && q.correctIndex < q.options.size()) return q.options[q.correctIndex];
  return {};
}

RemedialWeakItem itemFor(int number, const OnlineExamQuestion &q) {
  RemedialWeakItem item;
  item.questionNumber = number;
  item.questionText = q.prompt;
  item.options = q.options;
  item.correctAnswer = correctAnswerOf(q);
  item.explanation = q.explanationAr.trimmed();
  return item;
}

RemedialWorksheetData headerOf(const OnlineExamData &exam) {
  RemedialWorksheetData data;
  data.examTitle = exam.title;
  data.gradeTitle = exam.gradeTitle;
  data.teacherName = exam.teacherName;
  return data;
}

QString personalNote(bool anyItem, double percent) {
  if (!anyItem)
    return QStringLiteral(u"أداء ممتاز بدون أخطاء؛ يمكنك استخدام هذا التقرير للمراجعة السريعة وتثبيت التميز.");
  if (percent >= 80)
    return QStringLiteral(
        u"مستواك جيد جداً! راجع النقاط القليلة التالية بدقة لتصل إلى الدرجة النهائية في المرة القادمة.");
  if (percent >= 50)
    return QStringLiteral(
        u"أنت على الطريق الصحيح؛ ركّز على فهم سبب كل خطأ أدناه ثم أعد حل التدريب العلاجي دون النظر للحل.");
  return QStringLiteral(
      u"خطة تقوية مركزة: اقرأ تصحيح كل سؤال وتفسيره بالعربية بعناية، ثم أعد حل التدريبات العلاجية مرتين لتثبيت القاعدة.");
}

}  // namespace

RemedialWorksheetData RemedialWorksheetData::fromClassAnalytics(const OnlineExamData &exam,
                                                                const QList<OnlineExamSubmission> &submissions) {
  RemedialWorksheetData data = headerOf(exam);
  data.isClassReport = true;
  data.analyzedCount = static_cast<int>(submissions.size());
  data.coachNote =
      QStringLiteral(u"تم إعداد هذه الورقة العلاجية تلقائياً للتركيز على النقاط التي حققت أقل نسبة إتقان في الفصل.");
  if (submissions.isEmpty()) return data;

  struct Record {
    int index;
    int pct;
  };
  const QList<int> mastery = online_exam_answers::questionMastery(exam, submissions);
  QList<Record> records;
  for (qsizetype i = 0; i < mastery.size(); ++i) records.append({static_cast<int>(i), mastery[i]});
  // Stable, so questions of equal mastery keep the exam's order.
  std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) { return a.pct < b.pct; });

  QList<Record> selected;
  for (const Record &r : records)
    if (r.pct < weakMasteryBelow) selected.append(r);
  if (selected.isEmpty()) selected = records.mid(0, strongClassItems);
  for (const Record &r : selected.mid(0, maxClassItems)) {
    RemedialWeakItem item = itemFor(r.index + 1, exam.questions[r.index]);
    item.classMasteryPercent = r.pct;
    data.weakItems.append(item);
  }
  return data;
}

RemedialWorksheetData RemedialWorksheetData::fromStudentSubmission(const OnlineExamData &exam,
                                                                   const OnlineExamSubmission &submission) {
  RemedialWorksheetData data = headerOf(exam);
  data.studentName = submission.studentName;
  data.score = submission.score;
  data.totalMarks = submission.totalMarks;
  data.percent = submission.percent;
  for (qsizetype i = 0; i < exam.questions.size(); ++i) {
    const OnlineExamQuestion &q = exam.questions[i];
    const QString answer = submission.answers.value(q.id).trimmed();
    if (q.isAnswerCorrect(answer)) continue;
    RemedialWeakItem item = itemFor(static_cast<int>(i + 1), q);
    item.studentAnswer = answer.isEmpty() ? QStringLiteral(u"لم يُجب") : answer;
    data.weakItems.append(item);
  }
  data.coachNote = personalNote(!data.weakItems.isEmpty(), data.percent);
  return data;
}
