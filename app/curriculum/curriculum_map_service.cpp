#include "curriculum/curriculum_map_service.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_map_content.h"
#include "curriculum/lesson_word_match.h"
#include "platform/core/clock.h"

namespace {

constexpr int kLessonRows = 6;
constexpr int kLessonPoints = 4;
constexpr int kFallbackLessonsPerUnit = 4;
constexpr int kWeeksPerTerm = 12;

const CurriculumUnitMap *findUnit(const CurriculumGradeMap &grade, int unit, int *index = nullptr) {
  for (int i = 0; i < grade.units.size(); ++i) {
    if (grade.units[i].number != unit) continue;
    if (index) *index = i;
    return &grade.units[i];
  }
  return nullptr;
}

int findLesson(const CurriculumUnitMap &unit, int lesson) {
  for (int i = 0; i < unit.lessons.size(); ++i)
    if (unit.lessons[i].number == lesson) return i;
  return -1;
}

QString folded(const QString &text) { return text.trimmed().toLower(); }

// The distinct runs of four or more letters a-z of a focus line, in order.
QStringList focusWords(const QString &line) {
  static const QRegularExpression letters(QStringLiteral("[a-z]{4,}"));
  QStringList words;
  auto it = letters.globalMatch(line.toLower());
  while (it.hasNext()) {
    const QString word = it.next().captured(0);
    if (!words.contains(word)) words << word;
  }
  return words;
}

bool pointMatches(const RevisionGrammarPoint &point, const QStringList &words) {
  if (words.isEmpty()) return false;
  const QString haystack = (point.title + QLatin1Char(' ') + point.explanation).toLower();
  int found = 0;
  for (const QString &word : words)
    if (haystack.contains(word)) ++found;
  return words.size() == 1 ? found == 1 : found >= 2;
}

// The part of a focus line before its first ":" or "(".
QString focusTitle(const QString &line) {
  qsizetype cut = line.size();
  for (QChar mark : {QLatin1Char(':'), QLatin1Char('(')}) {
    const qsizetype at = line.indexOf(mark);
    if (at >= 0) cut = std::min(cut, at);
  }
  return line.left(cut).trimmed();
}

}  // namespace

const QList<CurriculumGradeMap> &CurriculumMapService::allGradeMaps() {
  static const QList<CurriculumGradeMap> grades = curriculum_map_content::loadAll();
  return grades;
}

const CurriculumGradeMap &CurriculumMapService::gradeMapFor(const QString &grade) {
  const QString id = ComprehensiveCurriculumBank::normalizeGradeId(grade);
  const QList<CurriculumGradeMap> &grades = allGradeMaps();
  for (const CurriculumGradeMap &map : grades)
    if (map.gradeId == id) return map;
  // Every normalised id has its map; this only serves a build without content.
  return grades.constFirst();
}

const QList<CurriculumUnitMap> &CurriculumMapService::unitsFor(const QString &grade) {
  return gradeMapFor(grade).units;
}

const CurriculumUnitMap *CurriculumMapService::unitFor(const QString &grade, int unit) {
  const CurriculumGradeMap &map = gradeMapFor(grade);
  if (const CurriculumUnitMap *found = findUnit(map, unit)) return found;
  return map.units.isEmpty() ? nullptr : &map.units.constFirst();
}

QList<CurriculumLesson> CurriculumMapService::lessonsFor(const QString &grade, int unit) {
  const CurriculumUnitMap *found = unitFor(grade, unit);
  return found ? found->lessons : QList<CurriculumLesson>{};
}

std::optional<CurriculumLesson> CurriculumMapService::lessonFor(const QString &grade, int unit, int lesson) {
  const QList<CurriculumLesson> lessons = lessonsFor(grade, unit);
  for (const CurriculumLesson &candidate : lessons)
    if (candidate.number == lesson) return candidate;
  if (lessons.isEmpty()) return std::nullopt;
  return lessons.constFirst();
}

CurriculumLessonProgress CurriculumMapService::lessonProgress(const QString &grade, int unit, int lesson) {
  int count = 0;
  int match = 0;
  for (const CurriculumUnitMap &u : unitsFor(grade)) {
    for (const CurriculumLesson &l : u.lessons) {
      ++count;
      if (!match && u.number == unit && l.number == lesson) match = count;
    }
  }
  if (count == 0) return {1, 0.0, 1};
  if (!match) match = 1;
  return {std::clamp(match, 1, count), std::clamp(double(match) / count, 0.0, 1.0), count};
}

namespace {
// The lesson one step forward (+1) or back (-1) in the term's order, crossing into the next or
// previous unit at its first or last lesson; none past either end of the term.
std::optional<CurriculumLessonRef> stepLesson(const CurriculumGradeMap &map, int unit, int lesson, int step) {
  int unitIndex = -1;
  const CurriculumUnitMap *current = findUnit(map, unit, &unitIndex);
  if (!current) return std::nullopt;
  const int lessonIndex = findLesson(*current, lesson);
  if (lessonIndex < 0) return std::nullopt;
  const int target = lessonIndex + step;
  if (target >= 0 && target < current->lessons.size())
    return CurriculumLessonRef{current->lessons[target].number, unit};
  const int neighbourIndex = unitIndex + step;
  if (neighbourIndex < 0 || neighbourIndex >= map.units.size()) return std::nullopt;
  const CurriculumUnitMap &neighbour = map.units[neighbourIndex];
  if (neighbour.lessons.isEmpty()) return std::nullopt;
  const auto &entry = step > 0 ? neighbour.lessons.constFirst() : neighbour.lessons.constLast();
  return CurriculumLessonRef{entry.number, neighbour.number};
}
}  // namespace

std::optional<CurriculumLessonRef> CurriculumMapService::nextSequentialLesson(const QString &grade, int unit,
                                                                              int lesson) {
  return stepLesson(gradeMapFor(grade), unit, lesson, +1);
}

std::optional<CurriculumLessonRef> CurriculumMapService::previousSequentialLesson(const QString &grade, int unit,
                                                                                  int lesson) {
  return stepLesson(gradeMapFor(grade), unit, lesson, -1);
}

int CurriculumMapService::currentAcademicWeek() {
  const QDate today = Clock::now().date();
  const int month = today.month();
  QDate start;
  if (month >= 9) {
    start = QDate(today.year(), 9, 20);
  } else if (month == 1) {
    return kWeeksPerTerm;
  } else if (month <= 6) {
    start = QDate(today.year(), 2, 8);
  } else {
    return 1;
  }
  if (today < start) return 1;
  return std::clamp(int(start.daysTo(today) / 7) + 1, 1, kWeeksPerTerm);
}

CurriculumRecommendedLesson CurriculumMapService::recommendedLessonFor(const QString &grade) {
  const int week = currentAcademicWeek();
  const QList<CurriculumUnitMap> &units = unitsFor(grade);
  if (units.isEmpty()) return {1, 1, week};
  for (const CurriculumUnitMap &unit : units)
    for (const CurriculumLesson &lesson : unit.lessons)
      if (lesson.teachingWeek >= week) return {lesson.number, unit.number, week};
  const CurriculumUnitMap &last = units.constLast();
  return {last.lessons.isEmpty() ? 1 : last.lessons.constLast().number, last.number, week};
}

QList<RevisionVocabRow> CurriculumMapService::vocabForLesson(const UnitRevisionSheetModel &sheet,
                                                             const CurriculumLesson &lesson) {
  QList<RevisionVocabRow> result;
  QSet<QString> seen;
  QStringList sheetWords;
  for (const RevisionVocabRow &row : sheet.vocabRows) sheetWords << row.word;
  for (const QString &lessonWord : lesson.vocabulary) {
    const QString wanted = folded(lessonWord);
    if (wanted.isEmpty()) continue;
    const qsizetype found = lesson_words::matchingIndex(lessonWord, sheetWords);
    const RevisionVocabRow *match = found >= 0 ? &sheet.vocabRows[found] : nullptr;
    if (match) {
      const QString word = folded(match->word);
      if (!seen.contains(word)) {
        seen.insert(word);
        result << *match;
      }
    } else if (!seen.contains(wanted)) {
      seen.insert(wanted);
      RevisionVocabRow row;
      row.word = lessonWord.trimmed();
      row.meaningAr = QStringLiteral(u"مفردة أساسية في ") + lesson.titleEn;
      result << row;
    }
  }
  const int rows = static_cast<int>(sheet.vocabRows.size());
  if (result.size() >= kLessonRows || rows == 0) return result;

  int lessons = static_cast<int>(lessonsFor(sheet.gradeId, sheet.unitNumber).size());
  if (lessons == 0) lessons = kFallbackLessonsPerUnit;
  const int index = std::clamp(lesson.number - 1, 0, lessons - 1);
  const int size = std::clamp(int(std::ceil(double(rows) / lessons)), 1, rows);
  const int from = std::min(index * size, rows);
  const int to = std::min(index * size + size, rows);
  for (int i = from; i < to && result.size() < kLessonRows; ++i) {
    const QString word = folded(sheet.vocabRows[i].word);
    if (seen.contains(word)) continue;
    seen.insert(word);
    result << sheet.vocabRows[i];
  }
  return result;
}

QList<RevisionGrammarPoint> CurriculumMapService::grammarForLesson(const UnitRevisionSheetModel &sheet,
                                                                   const CurriculumLesson &lesson) {
  QList<RevisionGrammarPoint> result;
  QSet<QString> seen;
  for (const QString &rawLine : lesson.languageFocus) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty()) continue;
    const QStringList words = focusWords(line);
    const RevisionGrammarPoint *match = nullptr;
    for (const RevisionGrammarPoint &point : sheet.grammarPoints) {
      if (pointMatches(point, words)) {
        match = &point;
        break;
      }
    }
    if (match && !seen.contains(match->title.toLower())) {
      seen.insert(match->title.toLower());
      result << *match;
    } else if (!seen.contains(line.toLower())) {
      seen.insert(line.toLower());
      result << RevisionGrammarPoint{focusTitle(line), line, QString(), false};
    }
  }
  for (const RevisionGrammarPoint &point : sheet.grammarPoints) {
    if (result.size() >= kLessonPoints) break;
    if (!point.isTrap || seen.contains(point.title.toLower())) continue;
    seen.insert(point.title.toLower());
    result << point;
  }
  if (result.isEmpty()) result = sheet.grammarPoints.mid(0, 2);
  return result;
}
