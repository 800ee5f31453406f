// Bank questions for the online exam builder: the grade's JSON bank first (MCQs, concept checks,
// the mock exam), the built-in curriculum MCQs when the bank gives nothing.
#include "online_exams/online_exam_bank_choices.h"

#include <QSet>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "online_exams/online_exam_map_reading.h"
#include "online_exams/online_exam_service.h"

namespace {

int labelIndex(const QString &label) {
  static const QString labels = QStringLiteral("ABCDE");
  const qsizetype at = label.size() == 1 ? labels.indexOf(label.toUpper()) : -1;
  return at < 0 ? 0 : static_cast<int>(at);
}

int indexOfAnswer(const QStringList &choices, const QString &answer) {
  const QString wanted = OnlineExamQuestion::normalizeAnswer(answer);
  for (qsizetype i = 0; i < choices.size(); ++i)
    if (OnlineExamQuestion::normalizeAnswer(choices[i]) == wanted) return static_cast<int>(i);
  return -1;
}

QStringList choicesOf(const BankMcq &mcq, const QString &labels) {
  QStringList choices;
  for (const QChar label : labels) {
    const QString text = mcq.option(QString(label)).trimmed();
    if (!text.isEmpty()) choices.append(text);
  }
  return choices;
}

// Adds the prompt to the seen set; false when it was there already.
bool firstSight(QSet<QString> &seen, const QString &prompt) {
  const QString key = prompt.trimmed().toLower();
  if (seen.contains(key)) return false;
  seen.insert(key);
  return true;
}

OnlineExamQuestion choiceQuestion(QString id, QString prompt, QStringList choices, int correct) {
  OnlineExamQuestion q;
  q.id = std::move(id);
  q.type = OnlineExamQuestionType::mcq;
  q.prompt = std::move(prompt);
  q.correctIndex = std::clamp(correct, 0, static_cast<int>(choices.size()) - 1);
  q.correctAnswer = choices[q.correctIndex];
  q.options = std::move(choices);
  return q;
}

QList<OnlineExamQuestion> unitQuestions(const QString &gradeId, const BankUnit &unit) {
  const QString idBase = QStringLiteral("qb_") + gradeId + QStringLiteral("_u") + QString::number(unit.unitNumber);
  QList<OnlineExamQuestion> out;
  QSet<QString> seen;
  for (qsizetype i = 0; i < unit.mcqs.size(); ++i) {
    const BankMcq &mcq = unit.mcqs[i];
    const QString prompt = mcq.q.trimmed();
    if (prompt.isEmpty() || !firstSight(seen, prompt)) continue;
    const QStringList choices = choicesOf(mcq, QStringLiteral("ABCDE"));
    if (choices.size() < 2) continue;
    int correct = indexOfAnswer(choices, mcq.answerText);
    if (correct < 0) correct = labelIndex(mcq.answerLabel);
    OnlineExamQuestion q =
        choiceQuestion(idBase + QStringLiteral("_mcq_") + QString::number(i), prompt, choices, correct);
    q.marks = std::clamp(mcq.marks, 1, 5);
    q.explanationAr = mcq.explanationAr;
    q.sourceLabel = mcq.focus.isEmpty() ? QStringLiteral(u"بنك الأسئلة") : mcq.focus;
    out.append(q);
  }
  for (qsizetype i = 0; i < unit.conceptChecks.size(); ++i) {
    const BankConceptVerification &check = unit.conceptChecks[i];
    const QString prompt = check.statement.trimmed();
    if (prompt.isEmpty() || !firstSight(seen, prompt)) continue;
    OnlineExamQuestion q;
    q.id = idBase + QStringLiteral("_tf_") + QString::number(i);
    q.type = OnlineExamQuestionType::trueFalse;
    q.prompt = prompt;
    q.options = trueFalseOptions();
    q.correctIndex = check.isTrue ? 0 : 1;
    q.correctAnswer = q.options[q.correctIndex];
    q.explanationAr = check.justificationAr;
    q.sourceLabel = QStringLiteral(u"صح وخطأ - بنك الأسئلة");
    out.append(q);
  }
  if (unit.mockExam) {
    int taken = 0;
    for (const Json &section : unit.mockExam->sections) {
      if (!section.is_object() || !section.contains("questions") || !section["questions"].is_array()) continue;
      for (const Json &item : section["questions"]) {
        if (!item.is_object()) continue;
        QString prompt = exam_map::text(item, "question_text");
        if (prompt.isEmpty()) prompt = exam_map::text(item, "question");
        if (prompt.isEmpty()) prompt = exam_map::text(item, "q");
        prompt = prompt.trimmed();
        if (prompt.isEmpty() || !item.contains("options") || item["options"].is_null() || !firstSight(seen, prompt))
          continue;
        const BankMcq mcq = BankMcq::fromJson(item);
        const QStringList choices = choicesOf(mcq, QStringLiteral("ABCD"));
        if (choices.size() < 2) continue;
        OnlineExamQuestion q = choiceQuestion(idBase + QStringLiteral("_mock_") + QString::number(taken), prompt,
                                              choices, std::max(0, indexOfAnswer(choices, mcq.answerText)));
        q.explanationAr = mcq.explanationAr;
        q.sourceLabel = QStringLiteral(u"الامتحان التجريبي");
        out.append(q);
        ++taken;
      }
    }
  }
  return out;
}

QList<BankQuestionUnitGroup> curriculumGroups(const QString &bankGradeId) {
  const QString gradeId = ComprehensiveCurriculumBank::normalizeGradeId(bankGradeId);
  QList<BankQuestionUnitGroup> groups;
  for (const UnitRef &unit : ComprehensiveCurriculumBank::getUnitsForGrade(gradeId)) {
    BankQuestionUnitGroup group{unit->unitNumber, unit->unitTitleEn, {}};
    for (qsizetype i = 0; i < unit->mcqs.size(); ++i) {
      const Json &item = unit->mcqs[i];
      const QString prompt = exam_map::text(item, "q").trimmed();
      QStringList choices;
      for (const Json &option : exam_map::list(item, "options")) {
        const QString text = exam_map::textOf(option);
        if (!text.trimmed().isEmpty()) choices.append(text);
      }
      if (prompt.isEmpty() || choices.size() < 2) continue;
      OnlineExamQuestion q =
          choiceQuestion(QStringLiteral("cb_") + gradeId + QStringLiteral("_u") + QString::number(unit->unitNumber) +
                             QLatin1Char('_') + QString::number(i),
                         prompt, choices, exam_map::integer(item, "correct", 0));
      QString reason = exam_map::text(item, "ar_reason");
      if (reason.isEmpty()) reason = exam_map::text(item, "explanation_ar");
      q.explanationAr = reason;
      q.sourceLabel = exam_map::text(item, "focus", QStringLiteral(u"بنك المنهج"));
      group.questions.append(q);
    }
    if (!group.questions.isEmpty()) groups.append(group);
  }
  return groups;
}

}  // namespace

const QList<OnlineExamGradeChoice> &OnlineExamService::gradeChoices() {
  static const QList<OnlineExamGradeChoice> choices = {
      {QStringLiteral(u"الصف الثالث الثانوي"), QStringLiteral("sec3")},
      {QStringLiteral(u"الصف الثاني الثانوي"), QStringLiteral("sec2_bac")},
      {QStringLiteral(u"الصف الأول الثانوي"), QStringLiteral("sec1")},
      {QStringLiteral(u"الصف الثالث الإعدادي"), QStringLiteral("prep3")},
      {QStringLiteral(u"الصف الثاني الإعدادي"), QStringLiteral("prep2")},
      {QStringLiteral(u"الصف الأول الإعدادي"), QStringLiteral("prep1")},
      {QStringLiteral(u"الصف السادس الابتدائي"), QStringLiteral("primary6")},
      {QStringLiteral(u"الصف الخامس الابتدائي"), QStringLiteral("primary5")},
      {QStringLiteral(u"الصف الرابع الابتدائي"), QStringLiteral("primary4")},
      {QStringLiteral(u"جميع المراحل / تأسيس عام"), QString()},
  };
  return choices;
}

QString OnlineExamService::bankGradeIdFromTitle(const QString &title) {
  const QString t = title.trimmed();
  for (const OnlineExamGradeChoice &choice : gradeChoices())
    if (choice.arabicTitle == t) return choice.bankGradeId;
  const auto has = [&t](const char16_t *word) { return t.contains(QString::fromUtf16(word)); };
  const struct {
    const char16_t *first;
    const char16_t *second;
    const char *id;
  } rules[] = {
      {u"ثالث", u"ثانوي", "sec3"},       {u"ثاني", u"ثانوي", "sec2_bac"}, {u"أول", u"ثانوي", "sec1"},
      {u"ثالث", u"إعدادي", "prep3"},     {u"ثاني", u"إعدادي", "prep2"},   {u"أول", u"إعدادي", "prep1"},
      {u"سادس", nullptr, "primary6"},    {u"خامس", nullptr, "primary5"},  {u"رابع", nullptr, "primary4"},
      {u"ابتدائي", nullptr, "primary6"},
  };
  for (const auto &r : rules)
    if (has(r.first) && (!r.second || has(r.second))) return QString::fromLatin1(r.id);
  return QStringLiteral("sec3");
}

QCoro::Task<QList<BankQuestionUnitGroup>> OnlineExamService::loadQuestionBankChoicesForGrade(QString bankGradeId) {
  if (bankGradeId.trimmed().isEmpty()) co_return {};
  const QList<BankUnit> units = co_await QuestionBankHubService::loadUnitsForGrade(bankGradeId);
  QList<BankQuestionUnitGroup> groups;
  for (const BankUnit &unit : units) {
    QList<OnlineExamQuestion> questions = unitQuestions(bankGradeId, unit);
    if (!questions.isEmpty()) groups.append({unit.unitNumber, unit.cleanEnglishUnitHeader(), std::move(questions)});
  }
  if (groups.isEmpty()) groups = curriculumGroups(bankGradeId);
  std::stable_sort(groups.begin(), groups.end(), [](const BankQuestionUnitGroup &a, const BankQuestionUnitGroup &b) {
    return a.unitNumber < b.unitNumber;
  });
  co_return groups;
}
