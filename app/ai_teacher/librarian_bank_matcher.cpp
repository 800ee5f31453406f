// Solving a pasted exercise from the question banks: the bank or quiz question whose words
// cover most of the question's words, with the learner's own grade slightly preferred.
#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/quiz_question_source.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "platform/core/ecma_regex.h"

using librarian_text::lines;
using librarian_text::textOf;

// Reduces a text to its set of distinctive words, so order and repetition do not count. "He ____
// to school yesterday. (go)" becomes {school, yesterday}: the blank turns into a space, and words
// under three characters are dropped.
QSet<QString> SmartLibrarianEngine::tokensOf(const QString &text) {
  // Underscores count as word characters in the next pattern, so the blanks of an exercise have to
  // be removed here.
  static const QRegularExpression dotRuns = text::ecmaRegex(QStringLiteral("[\\._\\-]{2,}"));
  // In ECMAScript \w covers only ASCII, so the Arabic range is listed to keep Arabic words.
  static const QRegularExpression others = text::ecmaRegex(QStringLiteral("[^\\w\\s\\u0600-\\u06FF]"));
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  static const QSet<QString> stopWords = {
      u"the"_qs,    u"and"_qs,     u"for"_qs,    u"are"_qs,  u"was"_qs,  u"were"_qs,    u"has"_qs,
      u"have"_qs,   u"had"_qs,     u"not"_qs,    u"you"_qs,  u"your"_qs, u"his"_qs,     u"her"_qs,
      u"its"_qs,    u"our"_qs,     u"their"_qs,  u"this"_qs, u"that"_qs, u"with"_qs,    u"from"_qs,
      u"choose"_qs, u"correct"_qs, u"answer"_qs, u"سؤال"_qs, u"اختر"_qs, u"الاجابه"_qs, u"الصحيحه"_qs};
  QString cleaned = text.toLower();
  cleaned.replace(dotRuns, QStringLiteral(" "));
  cleaned.replace(others, QStringLiteral(" "));
  cleaned.replace(spaces, QStringLiteral(" "));
  QSet<QString> tokens;
  for (const QString &token : cleaned.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (token.size() >= 3 && !stopWords.contains(token)) tokens.insert(token);
  return tokens;
}

// The score is the share of the query's words found in the candidate, from 0 to 1; extra words in
// the candidate cost nothing. Three of four words found give 0.75.
double SmartLibrarianEngine::tokenOverlapScore(const QSet<QString> &queryTokens, const QString &candidate) {
  const QSet<QString> candidateTokens = tokensOf(candidate);
  if (queryTokens.isEmpty() || candidateTokens.isEmpty()) return 0;
  int covered = 0;
  for (const QString &q : queryTokens) {
    bool hit = candidateTokens.contains(q);
    // Query words of five letters or more also match when one word begins with the other, as
    // "visit" and "visited" do. Shorter ones must match exactly, so "play" does not match
    // "played".
    if (!hit && q.size() >= 5)
      for (const QString &t : candidateTokens)
        if (t.startsWith(q) || q.startsWith(t)) {
          hit = true;
          break;
        }
    if (hit) ++covered;
  }
  return static_cast<double>(covered) / queryTokens.size();
}

// Stands in when a bank question has no explanation of its own. The words of the question choose
// the reason, and the time words are tested before the conditional ones.
QString SmartLibrarianEngine::explainMcqChoice(const QString &question, const QString &answer, const QString &grammar) {
  const QString lower = question.toLower();
  const QString quoted = QLatin1Char('"') + answer + QLatin1Char('"');
  if (librarian_text::containsAny(lower, {u"since", u"for", u"yet", u"already"}))
    return QStringLiteral(u"تم اختيار ") + quoted +
           QStringLiteral(u" لأن الجملة في سياق زمن المضارع التام أو تتفق مع قاعدة (") + grammar + QStringLiteral(").");
  if (librarian_text::containsAny(lower, {u"if ", u"unless"}))
    return QStringLiteral(u"تم اختيار ") + quoted + QStringLiteral(u" لتحقيق التوافق الزمني الصحيح في أسلوب الشرط (") +
           grammar + QStringLiteral(").");
  return QStringLiteral(u"الاختيار ") + quoted +
         QStringLiteral(u" هو الأدق لغوياً وسياقياً وفقاً لقاعدة ومفردات الوحدة (") + grammar + QStringLiteral(").");
}

std::optional<QString> SmartLibrarianEngine::findBestMatchingQuestionInBanks(const QString &question,
                                                                             const std::optional<QString> &gradeId) {
  const QSet<QString> query = tokensOf(question);
  // With a single word, any question containing it would score a full 1.0, so at least two are
  // required.
  if (query.size() < 2) return std::nullopt;
  const std::optional<QString> filter =
      gradeId ? std::optional<QString>(ComprehensiveCurriculumBank::normalizeGradeId(*gradeId)) : std::nullopt;
  double best = 0;
  std::optional<QString> result;
  // Records the new best score as well as testing it, so a caller that gets true must set result.
  // A tie keeps the earlier question. The floor includes the grade bonus: 0.35 passes as 0.47 in
  // the learner's own grade but fails in another.
  auto wins = [&best](double score) {
    if (score > best && score >= 0.45) {
      best = score;
      return true;
    }
    return false;
  };
  // Units of every grade compete; the learner's grade only adds a bonus and excludes nothing.
  for (const UnitRef &unit : ComprehensiveCurriculumBank::allUnits()) {
    const double bonus = filter && unit->gradeId == *filter ? 0.12 : 0;
    const QString heading = unit->gradeNameAr + QStringLiteral(" - ") + unit->unitTitleEn;
    for (const Json &item : unit->mcqs) {
      const QString text = textOf(item, "q");
      const QStringList options = librarian_text::optionsOf(item);
      // Tested before wins, because an item that cannot be shown would otherwise raise the best
      // score and block a usable one.
      if (text.isEmpty() || options.isEmpty()) continue;
      if (!wins(tokenOverlapScore(query, text) + bonus)) continue;
      const QString &answer = options.at(librarian_text::answerIndexOf(item, static_cast<int>(options.size())));
      QString explanation = textOf(item, "explanation").trimmed();
      if (explanation.isEmpty()) explanation = explainMcqChoice(text, answer, unit->grammarTitle);
      result =
          lines({QStringLiteral(u"🎯 **حل السؤال من بنك أسئلة المنهج (") + heading + QStringLiteral("):**"), QString(),
                 QStringLiteral(u"📝 **السؤال:**"), text, QString(), QStringLiteral(u"✅ **الإجابة الصحيحة:**"),
                 QStringLiteral("**") + answer + QStringLiteral("**"), QString(),
                 QStringLiteral(u"💡 **الشرح والقاعدة (") + unit->grammarTitle + QStringLiteral("):**"), explanation});
    }
    // These compete against the same best score, so a rewrite exercise replaces a multiple choice
    // question only by scoring strictly higher.
    for (const Json &item : unit->brackets) {
      const QString raw = textOf(item, "raw");
      if (!wins(tokenOverlapScore(query, raw) + bonus)) continue;
      result = lines({QStringLiteral(u"🎯 **حل سؤال التصحيح / Rewrite (") + heading + QStringLiteral("):**"), QString(),
                      QStringLiteral(u"📝 **الجملة:**"), raw, QString(), QStringLiteral(u"✅ **الإجابة الصحيحة:**"),
                      QStringLiteral("**") + textOf(item, "ans") + QStringLiteral("**")});
    }
  }
  // Quiz questions get no grade bonus, yet must beat a best score that may include one: a bank
  // question at 0.60 + 0.12 = 0.72 holds against a quiz question at 0.70.
  for (const QuizQuestion &quiz : quiz_question_source::questions()) {
    if (!wins(tokenOverlapScore(query, quiz.q))) continue;
    // An index outside the options gives an empty answer instead of a read beyond the list.
    const QString answer = quiz.correctIndex >= 0 && quiz.correctIndex < quiz.options.size()
                               ? quiz.options.at(quiz.correctIndex)
                               : QString();
    result = lines({QStringLiteral(u"🎯 **حل السؤال اللغوي من بنك التدريبات التفاعلي:**"), QString(),
                    QStringLiteral(u"📝 **السؤال:**"), quiz.q, QString(), QStringLiteral(u"✅ **الإجابة الصحيحة:**"),
                    QStringLiteral("**") + answer + QStringLiteral("**"), QString(),
                    QStringLiteral(u"💡 **الشرح التفصيلي:**"), quiz.explanationAr});
  }
  return result;
}
