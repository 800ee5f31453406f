/*
 * Builds a unit's revision sheet from two sources, the question bank, read asynchronously, and the
 * built-in curriculum, and lists the units a grade offers. loadUnitSheet settles the unit number
 * first, then hands the matching bank and built-in units, either of which may be null, to helpers
 * that fill one section each and differ in when they turn to the built-in unit. The stored AI
 * capsule is merged last. A bank failure ends as an empty unit list, so both coroutines go on with
 * built-in content or generic units.
 */
#include "worksheets/unit_revision_data_loader.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_grade_id.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/log.h"
#include "worksheets/worksheets_log.h"

namespace {

constexpr int kEnoughBankWords = 12;
constexpr int kQuestionTraps = 4;
constexpr int kFewGrammarEntries = 3;
constexpr int kBracketTraps = 3;
constexpr int kStoryFacts = 4;
constexpr int kStoryQuestions = 3;
constexpr int kStoryNotes = 6;
constexpr int kDrillSources = 12;
constexpr int kShortTitleLength = 42;

bool hubSupports(const QString &hubId) {
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades())
    if (grade.hubId == hubId) return true;
  return false;
}

// The grade's bank units; empty when the hub has none or fails.
QCoro::Task<QList<BankUnit>> bankUnitsOf(QString hubId) {
  if (!hubSupports(hubId)) co_return QList<BankUnit>{};
  try {
    // Awaited inside the try because a task's exception comes out at its co_await; only there can
    // the catch below turn it into an empty list.
    co_return co_await QuestionBankHubService::loadUnitsForGrade(hubId);
  } catch (...) {
    // Any failure of the bank: logged, and the caller gets no units.
    qCWarning(lcWorksheets).noquote() << "UnitRevisionDataLoader.loadUnitsForGrade error:"
                                      << logging::describe(std::current_exception());
    co_return QList<BankUnit>{};
  }
}

// Null entries are dropped here, so callers dereference the units without a check. Only the unit's
// grade is normalised, so gradeId must be passed in already normalised.
UnitList builtInUnitsOf(const QString &gradeId) {
  UnitList units;
  for (const UnitRef &unit : ComprehensiveCurriculumBank::allUnits())
    if (unit && UnitRevisionDataLoader::normalizeGradeId(unit->gradeId) == gradeId) units << unit;
  return units;
}

// The number itself when present, else the nearest number the list has (the lower on a tie).
template <typename T, typename Number>
const T *nearestUnit(const QList<T> &units, int wanted, Number numberOf) {
  // An empty list gives null. With 4 wanted, units 3 and 5 are both 1 away and the last condition
  // picks 3, whatever their order. The result points into the list, so the list must outlive it.
  const T *best = nullptr;
  for (const T &unit : units) {
    const int distance = std::abs(numberOf(unit) - wanted);
    if (!best || distance < std::abs(numberOf(*best) - wanted) ||
        (distance == std::abs(numberOf(*best) - wanted) && numberOf(unit) < numberOf(*best)))
      best = &unit;
  }
  return best;
}

QString trimmedText(const Json &item, const char *key) { return json::asText(item.value(key, Json())).trimmed(); }

QStringList firstTwo(const QStringList &list) { return list.mid(0, 2); }

// Runs of three or more underscores or four or more dots: the gap of a question.
QString fillGap(const QString &question, const QString &answer) {
  // She ___ tea with the answer drinks becomes She [drinks] tea. Three dots are left alone as an
  // ordinary ellipsis.
  static const QRegularExpression gap(QStringLiteral("_{3,}|\\.{4,}"));
  QString out = question;
  out.replace(gap, QStringLiteral("[") + answer + QStringLiteral("]"));
  return out;
}

QList<RevisionVocabRow> vocabularyRows(const BankUnit *bank, const ModernUnitData *builtIn) {
  QList<RevisionVocabRow> rows;
  QSet<QString> seen;
  if (bank) {
    for (const BankVocab &v : bank->vocabulary) {
      const QString word = v.word.trimmed();
      if (word.isEmpty()) continue;
      // Lower-cased bank words are remembered so that a built-in entry differing only in case is
      // not added a second time.
      seen.insert(word.toLower());
      RevisionVocabRow row;
      row.word = word;
      row.partOfSpeech = v.partOfSpeech.trimmed();
      row.meaningAr =
          v.definitionAr.trimmed().isEmpty() ? QStringLiteral(u"مفردة أساسية في الوحدة") : v.definitionAr.trimmed();
      row.synonyms = firstTwo(v.synonyms);
      row.antonyms = firstTwo(v.antonyms);
      row.collocations = firstTwo(v.collocations);
      row.example = v.example.trimmed();
      rows << row;
    }
  }
  // Twelve or more bank rows stand alone. With 11, every built-in entry not yet seen is added,
  // since the threshold decides whether to top up and does not limit the result.
  if (!builtIn || rows.size() >= kEnoughBankWords) return rows;
  static const QRegularExpression separators(QStringLiteral("[:=\\-]"));
  for (const QString &entry : builtIn->vocabulary) {
    // The first piece is the word and the rest joins into its meaning: travel: go = move gives the
    // word travel and the meaning go move. An entry without a separator gets a stock meaning
    // instead.
    const QStringList pieces = entry.split(separators);
    const QString word = pieces.first().trimmed();
    if (word.isEmpty() || seen.contains(word.toLower())) continue;
    seen.insert(word.toLower());
    RevisionVocabRow row;
    row.word = word;
    if (pieces.size() == 1) {
      row.meaningAr = QStringLiteral(u"كلمة محورية في الوحدة");
    } else {
      QStringList meaning;
      for (const QString &piece : pieces.mid(1))
        if (!piece.trimmed().isEmpty()) meaning << piece.trimmed();
      row.meaningAr = meaning.join(QLatin1Char(' '));
    }
    rows << row;
  }
  return rows;
}

// The order is the bank's focus lines, then up to four explained bank questions as traps, then up
// to three built-in bracket exercises. The built-in grammar title is used only if the bank yielded
// no point at all.
QList<RevisionGrammarPoint> grammarPoints(const BankUnit *bank, const ModernUnitData *builtIn) {
  QList<RevisionGrammarPoint> points;
  if (bank) {
    for (const QString &focus : bank->grammarFocus) {
      const QString t = focus.trimmed();
      if (!t.isEmpty())
        points << RevisionGrammarPoint{UnitRevisionDataLoader::extractShortGrammarTitle(t), t, {}, false};
    }
    int traps = 0;
    for (const BankMcq &q : bank->mcqs) {
      if (traps >= kQuestionTraps) break;
      const QString explanation = q.explanationAr.trimmed();
      if (explanation.isEmpty()) continue;
      const QString focus = q.focus.toLower();
      // A question on another subject is taken only while there are fewer than three points. With
      // one focus line, two such questions may fill the list to three; from then on only grammar
      // or structure questions pass.
      if (!focus.contains(QLatin1String("grammar")) && !focus.contains(QLatin1String("structure")) &&
          points.size() >= kFewGrammarEntries)
        continue;
      points << RevisionGrammarPoint{QStringLiteral(u"فخ امتحاني: ") + q.answerText, explanation,
                                     fillGap(q.q, q.answerText), true};
      ++traps;
    }
  }
  // Tested before the bracket exercises are added, as those would make the list look filled and
  // keep the unit's own grammar title off the sheet.
  if (points.isEmpty() && builtIn) {
    static const QRegularExpression breaks(QStringLiteral(u"[\\n•|]"));
    for (const QString &piece : builtIn->grammarTitle.split(breaks)) {
      const QString t = piece.trimmed();
      if (!t.isEmpty())
        points << RevisionGrammarPoint{UnitRevisionDataLoader::extractShortGrammarTitle(t), t, {}, false};
    }
  }
  if (builtIn) {
    // The first three exercises are considered, and one lacking its sentence or answer is dropped
    // without a replacement. He (go) home with the answer goes prints as He (go) home -> (goes).
    for (const Json &item : builtIn->brackets.mid(0, kBracketTraps)) {
      const QString sentence = trimmedText(item, "raw");
      const QString answer = trimmedText(item, "ans");
      if (sentence.isEmpty() || answer.isEmpty()) continue;
      points << RevisionGrammarPoint{QStringLiteral(u"تطبيق تصحيح الخطأ (") + answer + QStringLiteral(")"),
                                     QStringLiteral(u"صيغة سؤال صحّح ما بين الأقواس على القاعدة الأساسية"),
                                     sentence + QStringLiteral(" -> (") + answer + QStringLiteral(")"), true};
    }
  }
  return points;
}

// Writes straight into the sheet, and leaves its story fields untouched when the bank unit has no
// chapter title, facts or questions. The built-in unit plays no part here.
void storyOf(const BankUnit *bank, UnitRevisionSheetModel &sheet) {
  if (!bank || (bank->chapterTitle.isEmpty() && bank->facts.isEmpty() && bank->novelQuestions.isEmpty())) return;
  const QString chapter = QString::number(bank->assignedChapter);
  // A chapter the bank names by its number only ("Chapter 1", the bank unit's own stand-in) has
  // no title to add: it is not said twice, as "Chapter 1: Chapter 1".
  const bool titled = !bank->chapterTitle.isEmpty() && bank->chapterTitle != QStringLiteral("Chapter ") + chapter;
  // For chapter 3, the title The Storm gives Chapter 3: The Storm, while an empty title or Chapter
  // 3 gives Story Focus - Chapter 3.
  sheet.storyFocus = titled ? QStringLiteral("Chapter ") + chapter + QStringLiteral(": ") + bank->chapterTitle
                            : QStringLiteral("Story Focus - Chapter ") + chapter;
  for (const QString &fact : bank->facts.mid(0, kStoryFacts))
    if (!fact.trimmed().isEmpty()) sheet.storyNotes << fact.trimmed();
  for (const BankNovelQuestion &q : bank->novelQuestions.mid(0, kStoryQuestions)) {
    // Facts come first and the total stops at six: four facts leave room for two of the three
    // questions, while two facts leave room for all three.
    if (sheet.storyNotes.size() >= kStoryNotes) break;
    const QString question = q.question.trimmed();
    const QString answer = q.modelAnswer.trimmed();
    const QString line =
        answer.isEmpty() ? question : QStringLiteral("Q: ") + question + QStringLiteral(" | Ans: ") + answer;
    if (!line.isEmpty()) sheet.storyNotes << line;
  }
}

// Always gives two tips, the second fixed. The first names the topic of the unit's first writing
// item, else that item's title, else the header, so the header must be known before the call.
QStringList writingTips(const ModernUnitData *builtIn, const QString &header) {
  QString first;
  if (builtIn && !builtIn->writing.isEmpty()) {
    const Json &item = builtIn->writing.first();
    QString topic = trimmedText(item, "topic");
    if (topic.isEmpty()) topic = trimmedText(item, "title");
    if (topic.isEmpty()) topic = header;
    first = QStringLiteral(u"موضوع كتابة مقترح: ") + topic;
  } else {
    first = QStringLiteral(u"احرص في فقرة/مقال الوحدة (") + header +
            QStringLiteral(u") على استخدام مفردات الوحدة في جمل مترابطة واضحة الزمن.");
  }
  return {first,
          QStringLiteral(
              u"ابدأ بجملة افتتاحية عامة (Topic Sentence)، ثم أضف 3 جمل داعمة بأمثلة، واختم بجملة تلخيصية واضحة.")};
}

// The limit of 12 counts the questions looked at, so skipped ones make the list shorter. Built-in
// questions are used only when the bank gave no drill; the two sources are never mixed.
QList<RevisionMcqDrill> drillsOf(const BankUnit *bank, const ModernUnitData *builtIn) {
  QList<RevisionMcqDrill> drills;
  if (bank) {
    static const QStringList letters = {"A", "B", "C", "D", "E"};
    for (const BankMcq &q : bank->mcqs.mid(0, kDrillSources)) {
      // Holds the letters the question really has, in A to E order, and correctIndex counts within
      // it: options A, C and D with the answer c give index 1, not 2.
      QStringList present;
      for (const QString &letter : letters)
        if (q.hasOption(letter)) present << letter;
      if (present.size() < 2) continue;
      RevisionMcqDrill drill;
      drill.question = q.q;
      for (const QString &letter : present) drill.options << q.option(letter);
      drill.correctIndex = std::max<qsizetype>(0, present.indexOf(q.answerLabel.toUpper()));
      drill.rationale = q.explanationAr;
      drills << drill;
    }
  }
  if (!drills.isEmpty() || !builtIn) return drills;
  for (const Json &item : builtIn->mcqs.mid(0, kDrillSources)) {
    RevisionMcqDrill drill;
    drill.question = trimmedText(item, "q");
    if (drill.question.isEmpty()) drill.question = trimmedText(item, "question");
    if (const auto it = item.find("options"); it != item.end() && it->is_array())
      for (const Json &option : *it) drill.options << json::asText(option).trimmed();
    if (drill.question.isEmpty() || drill.options.size() < 2) continue;
    // The built-in answer is already a zero-based index. The clamp keeps it inside the options,
    // which is valid because at least two are present by now.
    drill.correctIndex = std::clamp(json::integer(item, "correct", 0), 0, static_cast<int>(drill.options.size()) - 1);
    drill.rationale = trimmedText(item, "rationale");
    drills << drill;
  }
  return drills;
}

}  // namespace

QString UnitRevisionDataLoader::normalizeGradeId(const std::optional<QString> &grade) {
  return curriculumGradeId(grade);
}

// hubSupports compares the result exactly with the hub's ids, so a key the hub does not know gives
// no bank units rather than an error.
QString UnitRevisionDataLoader::bankGradeKey(const QString &gradeId) {
  if (gradeId == QLatin1String("p4")) return QStringLiteral("primary4");
  if (gradeId == QLatin1String("p5")) return QStringLiteral("primary5");
  if (gradeId == QLatin1String("p6")) return QStringLiteral("primary6");
  return gradeId;
}

RevisionGradeOption UnitRevisionDataLoader::gradeOptionFor(const std::optional<QString> &grade) {
  const QString id = normalizeGradeId(grade);
  for (const RevisionGradeOption &option : RevisionGradeOption::all())
    if (option.gradeId == id) return option;
  // An id that matches no option gets the sixth one, so callers always receive a usable title;
  // this relies on the list having at least six entries.
  return RevisionGradeOption::all()[5];
}

// Space in unit 3 becomes Unit 3: Space, and Unit 3: Space stays as it is. The test includes the
// blank after unit, so Units of Measure still gets its number.
QString UnitRevisionDataLoader::builtInUnitHeader(const QString &titleEn, int unitNumber) {
  QString title = titleEn.trimmed();
  if (title.isEmpty()) return QStringLiteral("Unit ") + QString::number(unitNumber);
  if (title.startsWith(QLatin1String("unit "), Qt::CaseInsensitive)) return title;
  return QStringLiteral("Unit %1: %2").arg(unitNumber).arg(title);
}

// Keeps the text before the first colon, hyphen or line break: Past simple: finished actions gives
// Past simple. A longer head is cut to 39 characters plus three dots, which makes exactly 42.
QString UnitRevisionDataLoader::extractShortGrammarTitle(const QString &text) {
  static const QRegularExpression cut(QStringLiteral("[:\\-\\n]"));
  const qsizetype at = text.indexOf(cut);
  const QString head = (at < 0 ? text : text.left(at)).trimmed();
  return head.size() > kShortTitleLength ? head.left(kShortTitleLength - 3) + QStringLiteral("...") : head;
}

// The first source with any unit wins: the bank, then the built-in curriculum, then six untitled
// units. The list is therefore never empty, and a chooser has something to show even when the bank
// fails.
QCoro::Task<QList<RevisionUnitChoice>> UnitRevisionDataLoader::listUnitsForGrade(QString grade) {
  const QString gradeId = normalizeGradeId(grade);
  QList<RevisionUnitChoice> choices;
  for (const BankUnit &unit : co_await bankUnitsOf(bankGradeKey(gradeId)))
    choices << RevisionUnitChoice{unit.cleanEnglishUnitHeader(), unit.unitNumber};
  if (!choices.isEmpty()) co_return choices;
  for (const UnitRef &unit : builtInUnitsOf(gradeId))
    choices << RevisionUnitChoice{builtInUnitHeader(unit->unitTitleEn, unit->unitNumber), unit->unitNumber};
  if (!choices.isEmpty()) co_return choices;
  for (int n = 1; n <= 6; ++n) choices << RevisionUnitChoice{QStringLiteral("Unit ") + QString::number(n), n};
  co_return choices;
}

QCoro::Task<UnitRevisionSheetModel> UnitRevisionDataLoader::loadUnitSheet(QString grade, QString teacherName,
                                                                          int unitNumber, QString teacherSubtitle,
                                                                          QString teacherPhone) {
  const QString gradeId = normalizeGradeId(grade);
  const RevisionGradeOption option = gradeOptionFor(gradeId);
  // bank and builtIn below point into these two lists, so both must stay alive and unchanged until
  // the sheet is filled.
  const QList<BankUnit> bankUnits = co_await bankUnitsOf(bankGradeKey(gradeId));
  const UnitList builtInUnits = builtInUnitsOf(gradeId);

  // The unit the sheet is for: the number asked when the grade has it, else its nearest unit.
  const BankUnit *bank = nearestUnit(bankUnits, unitNumber, [](const BankUnit &u) { return u.unitNumber; });
  // A bank unit settles the number: asked for 9 with bank units 1 to 6, the sheet is for 6. The
  // built-in list decides only without a bank, and with neither source the number asked stays.
  int number = bank ? bank->unitNumber : unitNumber;
  if (!bank) {
    const UnitRef *nearest = nearestUnit(builtInUnits, unitNumber, [](const UnitRef &u) { return u->unitNumber; });
    if (nearest) number = (*nearest)->unitNumber;
  }
  // Looked up by exact number, not by nearness, so that a bank unit is never topped up with words
  // or exercises of a different unit. It stays null when the built-in curriculum lacks that
  // number.
  const ModernUnitData *builtIn = nullptr;
  for (const UnitRef &unit : builtInUnits) {
    if (unit->unitNumber == number) {
      builtIn = unit.get();
      break;
    }
  }

  UnitRevisionSheetModel sheet;
  sheet.gradeId = gradeId;
  sheet.gradeTitle = option.title;
  sheet.unitNumber = number;
  if (bank)
    sheet.unitTitle = bank->cleanEnglishUnitHeader();
  else if (builtIn)
    sheet.unitTitle = builtInUnitHeader(builtIn->unitTitleEn, number);
  else
    sheet.unitTitle = QStringLiteral("Unit ") + QString::number(number);
  // A blank Arabic title in the bank falls through to the built-in one; with neither, the field
  // keeps the model's default.
  if (bank && !bank->titleAr.trimmed().isEmpty())
    sheet.unitTitleAr = bank->titleAr.trimmed();
  else if (builtIn)
    sheet.unitTitleAr = builtIn->unitTitleAr;
  sheet.teacherName = teacherName;
  sheet.teacherSubtitle = teacherSubtitle;
  sheet.teacherPhone = teacherPhone;
  // The sections may follow in another order, except that writingTips reads sheet.unitTitle, which
  // has to be set by then.
  sheet.vocabRows = vocabularyRows(bank, builtIn);
  sheet.grammarPoints = grammarPoints(bank, builtIn);
  storyOf(bank, sheet);
  sheet.writingTips = writingTips(builtIn, sheet.unitTitle);
  sheet.drills = drillsOf(bank, builtIn);
  // Has to come last: the merge adds traps to the grammar points and may replace the writing tips,
  // which the assignments above would overwrite. It finds the capsule by the sheet's grade and
  // settled unit number, not the number asked for.
  co_return applyCachedAiEnrichment(sheet);
}
