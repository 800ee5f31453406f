// Builds the content bundle of one grade and unit from the grade's JSON question bank and the
// built-in unit, derives what a thin source lacks (words from short answers, word-meaning
// questions, true/false statements, fill-in sentences), bounds and de-duplicates every list,
// and narrows the whole unit to one lesson of the curriculum map when asked.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "games/game_content_bundle.h"

struct BankUnit;
struct CurriculumLesson;

class EducationalGamesContentService {
 public:
  // One of the nine hub grade ids; anything unknown (an empty text included) is "primary6".
  static QString normalizeHubGradeId(const QString &gradeId);
  // Never fails for the shipped data; a unit the bank lacks gives the bank's first unit.
  static QCoro::Task<GameContentBundle> loadBundle(QString gradeId, int unitNumber,
                                                   std::optional<int> lessonNumber = std::nullopt);
  // The same from the grade's bank units already at hand; the build's shuffles use the seed.
  static GameContentBundle buildBundle(const QString &hubGradeId, const QList<BankUnit> &bankUnits, int unitNumber,
                                       std::optional<int> lessonNumber, std::uint64_t seed);

  // The whole-unit bundle narrowed to the lesson: its items first, its words topped up from
  // the lesson's share of the unit's words. A list that would come out empty keeps the unit's.
  static GameContentBundle applyLessonScope(const GameContentBundle &bundle, const CurriculumLesson &lesson,
                                            std::uint64_t seed);

  // The first question text that holds the word as a whole word (any case); "" when none does.
  static QString findExampleForWord(const QString &word, const QList<GameQuestionItem> &questions);
  // The glossary meaning, else "مصطلح منهجي (<kind>) — <compact label>".
  static QString deriveFallbackMeaningAr(const QString &word, const QString &kind, const QString &unitLabel);
  // Whether a meaning is the builder's stand-in above rather than a word's own meaning.
  static bool isFallbackMeaning(const QString &meaning);
  // The options of "What is the Arabic meaning of ...?": the item's meaning, then the meanings
  // of the first three other words that read differently from every option so far. Stand-ins
  // take no part: each unknown word of a unit has the same one, and a question would offer it
  // several times, or as its answer. Empty when the item has no meaning of its own or fewer than
  // three such others exist.
  static QStringList meaningOptions(const GameVocabItem &item, const QList<GameVocabItem> &words);
  // "Unit 3: Careers" gives "Careers".
  static QString compactUnitLabel(const QString &label);
  // "Grammar", "Novel", "Reading" or "Vocabulary" from a bank item's focus.
  static QString normalizeCategory(const QString &focus);
  // Whether the text has a gap: three or more dots, or a run of underscores.
  static bool hasGap(const QString &text);
  // The text with every gap replaced.
  static QString replaceGaps(const QString &text, const QString &with);
  // Every whole-word occurrence of the word (any case) replaced; only the first when asked.
  static QString replaceWholeWord(const QString &text, const QString &word, const QString &with, bool firstOnly);
};
