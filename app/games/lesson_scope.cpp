// Narrowing a whole-unit bundle to one lesson of the curriculum map.
#include <QSet>
#include <algorithm>
#include <cmath>

#include "curriculum/curriculum_map_models.h"
#include "curriculum/curriculum_map_service.h"
#include "curriculum/lesson_word_match.h"
#include "games/educational_games_content_service.h"
#include "platform/core/ecma_regex.h"
#include "platform/core/random.h"

namespace {

// Whether a text mentions the lesson: one of its words (3 letters or more) or a keyword of its
// grammar points and title, by plain containment.
struct LessonScopeMatcher {
  QStringList lessonWords;
  QSet<QString> keywords;
  bool matches(const QString &text) const {
    const QString lower = text.toLower();
    for (const QString &word : lessonWords) {
      if (word.size() >= 3 && lower.contains(word)) return true;
    }
    for (const QString &keyword : keywords) {
      if (lower.contains(keyword)) return true;
    }
    return false;
  }
};

template <typename T, typename Text>
QList<T> lessonScopeOrdered(const QList<T> &items, const LessonScopeMatcher &matcher, Text text, int limit) {
  QList<T> first;
  QList<T> rest;
  for (const T &item : items) (matcher.matches(text(item)) ? first : rest).append(item);
  first.append(rest);
  if (first.size() > limit) first.resize(limit);
  return first;
}

}  // namespace

GameContentBundle EducationalGamesContentService::applyLessonScope(const GameContentBundle &bundle,
                                                                   const CurriculumLesson &lesson, std::uint64_t seed) {
  LessonScopeMatcher matcher;
  for (const QString &word : lesson.vocabulary) {
    const QString key = word.trimmed().toLower();
    if (!key.isEmpty()) matcher.lessonWords.append(key);
  }

  QList<GameVocabItem> scoped;
  QSet<QString> taken;
  QStringList bundleWords;
  for (const GameVocabItem &item : bundle.vocab) bundleWords << item.word;
  for (const QString &word : lesson.vocabulary) {
    if (word.isEmpty()) continue;
    const QString key = word.trimmed().toLower();
    const qsizetype found = lesson_words::matchingIndex(word, bundleWords);
    const auto match = found >= 0 ? bundle.vocab.begin() + found : bundle.vocab.end();
    if (match == bundle.vocab.end()) {
      if (taken.contains(key)) continue;
      taken.insert(key);
      scoped.append({word, deriveFallbackMeaningAr(word, QStringLiteral("vocabulary"), lesson.titleEn),
                     findExampleForWord(word, bundle.mcqs)});
    } else {
      const QString matchKey = match->word.trimmed().toLower();
      if (taken.contains(matchKey)) continue;
      taken.insert(matchKey);
      scoped.append(*match);
    }
  }

  const int unitWords = static_cast<int>(bundle.vocab.size());
  if (scoped.size() < 6 && unitWords > 0) {
    int lessons = static_cast<int>(CurriculumMapService::lessonsFor(bundle.gradeId, bundle.unitNumber).size());
    if (lessons == 0) lessons = 4;
    const int slot = std::clamp(lesson.number - 1, 0, lessons - 1);
    const int size = std::clamp(static_cast<int>(std::ceil(double(unitWords) / lessons)), 1, unitWords);
    const int start = std::clamp(slot * size, 0, unitWords - 1);
    for (int i = 0; i < unitWords && scoped.size() < 8; ++i) {
      const GameVocabItem &item = bundle.vocab.at((start + i) % unitWords);
      const QString key = item.word.trimmed().toLower();
      if (taken.contains(key)) continue;
      taken.insert(key);
      scoped.append(item);
    }
  }

  const QString grammarText = lesson.languageFocus.join(QLatin1Char(' '));
  static const QRegularExpression nonLetters = text::ecmaRegex(QStringLiteral("[^a-z]+"));
  for (const QString &part :
       (grammarText + QLatin1Char(' ') + lesson.titleEn).toLower().split(nonLetters, Qt::SkipEmptyParts)) {
    if (part.size() >= 4) matcher.keywords.insert(part);
  }

  QList<GameQuestionItem> matching;
  QList<GameQuestionItem> others;
  for (const GameQuestionItem &q : bundle.mcqs) {
    const QString text =
        q.question + QLatin1Char(' ') + q.options.join(QLatin1Char(' ')) + QLatin1Char(' ') + q.explanation;
    (matcher.matches(text) ? matching : others).append(q);
  }
  QList<GameQuestionItem> questions = matching;
  if (questions.size() < 6 && scoped.size() >= 4) {
    SeededRandom random(seed);
    for (int i = 0; i < scoped.size() && i < 6; ++i) {
      const GameVocabItem &item = scoped.at(i);
      const QStringList options = meaningOptions(item, scoped);
      if (options.isEmpty()) continue;
      const QString explanation = item.exampleSentence.isEmpty() ? item.word + QStringLiteral(" = ") + item.meaningAr
                                                                 : QStringLiteral("Example: ") + item.exampleSentence;
      const GameQuestionItem made{
          QStringLiteral("l%1_vocab_%2").arg(lesson.number).arg(item.word.toLower()),
          QStringLiteral("What is the Arabic meaning of \"%1\" (Lesson %2)?").arg(item.word).arg(lesson.number),
          options,
          0,
          explanation,
          QStringLiteral("Vocabulary")};
      questions.append(made.withShuffledOptions(random));
    }
  }
  for (const GameQuestionItem &q : std::as_const(others)) {
    if (questions.size() >= 12) break;
    questions.append(q);
  }

  const QList<GameTrueFalseItem> statements = lessonScopeOrdered(
      bundle.trueFalse, matcher,
      [](const GameTrueFalseItem &t) { return t.statement + QLatin1Char(' ') + t.explanation; }, 12);
  const QList<GameFillBlankItem> blanks = lessonScopeOrdered(
      bundle.blanks, matcher, [](const GameFillBlankItem &f) { return f.sentence + QLatin1Char(' ') + f.answer; }, 12);

  return bundle.copyWith(blanks.isEmpty() ? bundle.blanks : blanks, questions.isEmpty() ? bundle.mcqs : questions,
                         statements.isEmpty() ? bundle.trueFalse : statements, scoped.isEmpty() ? bundle.vocab : scoped,
                         lesson.number, lesson.titleEn, grammarText);
}
