#include "online_exams/online_exam_manual_question.h"

#include <QRegularExpression>

#include "platform/core/ecma_regex.h"

OnlineExamManualDraft OnlineExamManualDraft::fromQuestion(const OnlineExamQuestion &q) {
  OnlineExamManualDraft d;
  d.kind = q.type;
  d.prompt = q.prompt;
  for (qsizetype i = 0; i < 4 && i < q.options.size(); ++i) d.options[static_cast<size_t>(i)] = q.options[i];
  d.markedChoice = q.correctIndex;
  d.modelAnswer = q.correctAnswer;
  d.alternatives = q.acceptableAnswers.join(QStringLiteral(" | "));
  d.explanation = q.explanationAr;
  d.marks = q.marks;
  return d;
}

void OnlineExamManualDraft::setKind(OnlineExamQuestionType next) {
  kind = next;
  if (kind == OnlineExamQuestionType::trueFalse && markedChoice > 1) markedChoice = 0;
}

OnlineExamManualDraft::Saved OnlineExamManualDraft::save(const QString &id) const {
  OnlineExamQuestion q;
  q.prompt = prompt.trimmed();
  if (q.prompt.isEmpty()) return {};
  q.id = id;
  q.type = kind;
  q.marks = marks;
  q.explanationAr = explanation.trimmed();
  q.sourceLabel = QStringLiteral(u"سؤال معلم");
  switch (kind) {
    case OnlineExamQuestionType::mcq: {
      int marked = -1;
      for (size_t row = 0; row < options.size(); ++row) {
        const QString text = options[row].trimmed();
        if (text.isEmpty()) continue;
        if (static_cast<int>(row) == markedChoice) marked = static_cast<int>(q.options.size());
        q.options.append(text);
      }
      if (q.options.size() < 2) return {std::nullopt, QStringLiteral(u"أدخل اختيارين على الأقل للسؤال")};
      // A mark on an empty row would make some other option the answer behind the teacher's back.
      if (marked < 0) return {std::nullopt, QStringLiteral(u"حدد الإجابة الصحيحة بالضغط على دائرة اختيار مكتوب")};
      q.correctIndex = marked;
      q.correctAnswer = q.options[marked];
      break;
    }
    case OnlineExamQuestionType::trueFalse:
      q.options = trueFalseOptions();
      q.correctIndex = markedChoice == 1 ? 1 : 0;
      q.correctAnswer = q.options[q.correctIndex];
      break;
    case OnlineExamQuestionType::shortAnswer: {
      q.correctAnswer = modelAnswer.trimmed();
      if (q.correctAnswer.isEmpty()) return {std::nullopt, QStringLiteral(u"أدخل الإجابة الصحيحة النموذجية")};
      static const QRegularExpression split = text::ecmaRegex(QStringLiteral("\\s*[|\\/]\\s*"));
      for (const QString &part : alternatives.split(split)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) q.acceptableAnswers.append(trimmed);
      }
      q.correctIndex = 0;
      break;
    }
  }
  // Too long a text keeps the editor open with what was typed, for the teacher to shorten.
  if (const QString refusal = q.textLengthRefusal(); !refusal.isEmpty()) return {std::nullopt, refusal};
  return {q, {}};
}
