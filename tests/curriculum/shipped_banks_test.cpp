// Reads every shipped question bank through the real loader and checks that its content is
// usable: no grade falls back to built-in units, every question has one right answer, every unit
// has one title across the curriculum map, the built-in units and the banks, every word a lesson
// teaches has its Arabic meaning, and the assessment book's tasks come from their own units.
#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "curriculum/assessment_book_service.h"
#include "curriculum/bank_json.h"
#include "curriculum/curriculum_map_service.h"
#include "curriculum_fixtures.h"
#include "preparatory_banks/prep_dialogue_bank.h"
#include "support/coro.h"

class ShippedBanksTest : public fixtures::CurriculumTest {
 protected:
  void SetUp() override {
    // The shipped bundle, not the fixture folder.
    AssetBundle::resetForTesting();
    if (qEnvironmentVariableIsEmpty("TARNAVELO_ASSETS")) AssetBundle::setRootForTesting(TARNAVELO_SOURCE_ASSETS);
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(UnitList{});
  }
};

namespace {

// One right option among four different, non-empty ones.
void expectSoundMcq(const Json &item, const std::string &where) {
  ASSERT_TRUE(item["options"].is_array()) << where;
  ASSERT_EQ(item["options"].size(), 4u) << where;
  QSet<QString> options;
  for (const Json &o : item["options"]) {
    EXPECT_FALSE(json::asText(o).trimmed().isEmpty()) << where;
    options.insert(json::asText(o).trimmed().toLower());
  }
  EXPECT_EQ(options.size(), 4) << where << ": options repeat";
  const int correct = item["correct"].get<int>();
  EXPECT_TRUE(correct >= 0 && correct < 4) << where;
}

}  // namespace

TEST_F(ShippedBanksTest, EveryBankLoadsWithoutFallingBack) {
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
    const std::string hub = grade.hubId.toStdString();
    const QList<BankUnit> units = runTask(QuestionBankHubService::loadUnitsForGrade(grade.hubId));
    ASSERT_EQ(units.size(), 6) << hub;
    for (int i = 0; i < units.size(); ++i) {
      const BankUnit &u = units[i];
      const std::string where = hub + " unit " + std::to_string(i + 1);
      EXPECT_EQ(u.unitNumber, i + 1) << where;
      EXPECT_FALSE(u.raw.empty()) << where << ": a fallback unit";
      EXPECT_FALSE(u.title.isEmpty() || u.titleAr.isEmpty() || u.grammarFocus.isEmpty()) << where;
      EXPECT_GE(u.vocabulary.size(), 8) << where;
      EXPECT_GE(u.mcqs.size(), 6) << where;
      EXPECT_GE(u.conceptChecks.size(), 5) << where;
      EXPECT_EQ(u.terminologyTasks.size(), 1) << where;
      EXPECT_GE(u.novelQuestions.size(), 3) << where;
      ASSERT_TRUE(u.mockExam.has_value()) << where;
      EXPECT_GE(u.mockExam->sections.size(), 8) << where;
      EXPECT_FALSE(u.raw["assessment_book_exercises"].empty()) << where;
      for (const BankMcq &m : u.mcqs) {
        EXPECT_EQ(m.options.size(), 4) << where << " " << m.id.toStdString();
        EXPECT_TRUE(m.hasOption(m.answerLabel)) << where << " " << m.id.toStdString();
        EXPECT_EQ(m.answerText, m.option(m.answerLabel)) << where << " " << m.id.toStdString();
      }
      for (const BankVocab &v : u.vocabulary)
        EXPECT_TRUE(!v.word.isEmpty() && !v.definitionAr.isEmpty() && v.example.contains(v.word, Qt::CaseInsensitive))
            << where << " " << v.word.toStdString();
    }
  }
  EXPECT_TRUE(lines_.isEmpty()) << lines_.join('\n').toStdString();
}

TEST_F(ShippedBanksTest, MergedUnitsCarryEveryExamPool) {
  runTask(QuestionBankHubService::ensureExamBankMerged());
  EXPECT_TRUE(lines_.isEmpty()) << lines_.join('\n').toStdString();
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
    const UnitList units = ComprehensiveCurriculumBank::getUnitsForGrade(grade.examEngineGradeId());
    ASSERT_EQ(units.size(), 6) << grade.hubId.toStdString();
    for (const UnitRef &u : units) {
      const std::string where = grade.hubId.toStdString() + " unit " + std::to_string(u->unitNumber);
      EXPECT_GE(u->mcqs.size(), 8) << where;
      EXPECT_FALSE(u->listening.isEmpty() || u->boxFill.isEmpty() || u->passages.isEmpty() || u->writing.isEmpty() ||
                   u->reorderPool.isEmpty() || u->brackets.isEmpty())
          << where;
      // Preparatory story items always come from the built-in units.
      if (!grade.hubId.startsWith("prep")) {
        EXPECT_FALSE(u->punctuation.isEmpty()) << where;
      }
      if (grade.hubId.startsWith("sec")) {
        EXPECT_GE(u->translationPool.size(), 2) << where;
      }
      for (const Json &m : u->mcqs) expectSoundMcq(m, where + " " + m["q"].get<std::string>());
      for (const Json &p : u->passages) {
        for (const Json &m : p["mcqs"]) expectSoundMcq(m, where + " passage " + m["q"].get<std::string>());
      }
      // Word-box passages number one blank per answer; find-and-replace paragraphs have none.
      for (const Json &b : u->boxFill) {
        const QString text = json::asText(b["text"]);
        if (json::asText(b["name"]).startsWith("Terminology") || b["box"].empty()) continue;
        for (std::size_t i = 1; i <= b["answers"].size(); ++i)
          EXPECT_TRUE(text.contains(QStringLiteral("(%1)").arg(i))) << where << " " << b["name"];
      }
    }
  }
}

namespace {

// The unit number an item's stored id names ("sec1-U2-Q3" names unit 2), or 0 for an id of
// another form.
int unitOfId(const QString &hub, const QString &id) {
  const QRegularExpression form(QStringLiteral("^") + QRegularExpression::escape(hub) + QStringLiteral("-U(\\d+)-"));
  const QRegularExpressionMatch m = form.match(id);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Every stored "id" inside a value, with where it sits.
void collectIds(const Json &value, const std::string &path, QList<std::pair<std::string, QString>> &out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "id" && it->is_string()) out.append({path, json::asText(*it)});
      collectIds(*it, path + "/" + it.key(), out);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) collectIds(value[i], path + "/" + std::to_string(i), out);
  }
}

// A built-in unit's Arabic title without what its record adds around the unit's name: the
// heading "الوحدة ...: ", a closing parenthesis (the story, the sculptors, the units reviewed) and
// the set novel after " + ".
QString arabicUnitName(QString title) {
  title.remove(QRegularExpression(QStringLiteral(u"^الوحدة [^:]+:\\s*")));
  title.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)$")));
  title.remove(QRegularExpression(QStringLiteral("\\s\\+\\s[A-Za-z][A-Za-z0-9 ]*$")));
  return title.trimmed();
}

// The one English and Arabic title of a unit, as the curriculum map names it, held against the
// built-in unit and the bank unit of the same number.
void expectOneTitle(const CurriculumUnitMap &map, const ModernUnitData &builtIn, const BankUnit &bank,
                    const QString &where, QStringList &faults) {
  const QString english = QStringLiteral("Unit %1: %2").arg(map.number).arg(map.titleEn);
  if (builtIn.unitTitleEn != english || bank.title != map.titleEn)
    faults << where + QStringLiteral(": \"") + map.titleEn + QStringLiteral("\", built-in \"") + builtIn.unitTitleEn +
                  QStringLiteral("\", bank \"") + bank.title + u'"';
  const QString arabic = arabicUnitName(map.titleAr);
  if (arabicUnitName(builtIn.unitTitleAr) != arabic || bank.titleAr != arabic)
    faults << where + QStringLiteral(": \"") + map.titleAr + QStringLiteral("\", built-in \"") + builtIn.unitTitleAr +
                  QStringLiteral("\", bank \"") + bank.titleAr + u'"';
}

}  // namespace

// A merged unit prints the items of one bank unit and of the built-in unit of the same number:
// every item the bank stores under a unit names that unit, every assessment-book exercise and
// mock exam attached to it is its own, and the bank unit is the curriculum unit it is paired with,
// under the one title the curriculum map gives it.
TEST_F(ShippedBanksTest, EveryBankItemBelongsToTheUnitItIsDrawnFor) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
  QStringList faults;
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
    const UnitList builtIn = ComprehensiveCurriculumBank::getBaseUnitsForGrade(grade.examEngineGradeId());
    for (const BankUnit &unit : runTask(QuestionBankHubService::loadUnitsForGrade(grade.hubId))) {
      const QString where = grade.hubId + QStringLiteral(" unit ") + QString::number(unit.unitNumber);
      QList<std::pair<std::string, QString>> ids;
      collectIds(unit.raw, "", ids);
      for (const auto &[path, id] : ids) {
        const int stored = unitOfId(grade.hubId, id);
        if (stored != unit.unitNumber)
          faults << where + QStringLiteral(": ") + QString::fromStdString(path) + u' ' + id;
      }
      for (const Json &exercise : unit.raw.value("assessment_book_exercises", Json::array()))
        if (exercise.value("unit_number", 0) != unit.unitNumber)
          faults << where + QStringLiteral(": exercise ") + json::asText(exercise.value("id", Json()));

      const ModernUnitData *partner = nullptr;
      for (const UnitRef &candidate : builtIn)
        if (candidate->unitNumber == unit.unitNumber) partner = candidate.get();
      const CurriculumUnitMap *map = CurriculumMapService::unitFor(grade.examEngineGradeId(), unit.unitNumber);
      if (!partner || !map || map->number != unit.unitNumber) {
        faults << where + QStringLiteral(": no built-in or curriculum unit of that number");
        continue;
      }
      expectOneTitle(*map, *partner, unit, where, faults);
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.mid(0, 40).join(u'\n').toStdString();
}

namespace {

// An Arabic meaning someone wrote for the word: Arabic letters, and none of the stand-ins the
// readers make up for a word without one.
bool isRealMeaning(const QString &meaning) {
  static const QRegularExpression arabic(QStringLiteral(u"[\u0621-\u064A]"));
  static const QStringList standIns = {QStringLiteral(u"مفردة أساسية في"), QStringLiteral(u"كلمة محورية في"),
                                       QStringLiteral(u"مصطلح منهجي"), QStringLiteral(u"مفردة مقررة"),
                                       QStringLiteral(u"مفردة منهجية")};
  const QString m = meaning.trimmed();
  return arabic.match(m).hasMatch() &&
         std::none_of(standIns.begin(), standIns.end(), [&m](const QString &s) { return m.startsWith(s); });
}

QString lettersAndDigits(const QString &text) {
  QString out;
  for (const QChar c : text.toLower())
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) out += c;
  return out;
}

// Every text a value holds, each followed by a space.
void appendTexts(const Json &value, QString &out) {
  if (value.is_string()) {
    out += json::toQ(value.get<std::string>()) + u' ';
  } else if (value.is_array() || value.is_object()) {
    for (const Json &inner : value) appendTexts(inner, out);
  }
}

// Everything a unit of a grade holds, reduced to its letters and digits: the bank unit with its
// assessment-book exercises, the built-in unit, and for the preparatory grades the unit's
// dialogues and rewrite models.
QString unitMaterial(const QString &grade, const BankUnit &bank, const ModernUnitData &builtIn) {
  QString text;
  appendTexts(bank.raw, text);
  appendTexts(builtIn.toJson(), text);
  if (grade.startsWith(QLatin1String("prep"))) {
    for (const Json &dialogue : PrepStageDialogueAndStoryBank::getDialogues(grade, bank.unitNumber))
      appendTexts(dialogue, text);
    if (grade == QLatin1String("prep3"))
      for (const Json &rewrite : PrepStageDialogueAndStoryBank::getAllPrep3Rewrite(bank.unitNumber))
        appendTexts(rewrite, text);
  }
  return lettersAndDigits(text);
}

}  // namespace

// A word a lesson of the curriculum map teaches, or one its built-in unit lists, stands in the
// vocabulary of its own bank unit beside the Arabic meaning a teacher wrote for it: the
// flashcards, the lesson plan, the games and the dictionary all read it there.
TEST_F(ShippedBanksTest, EveryLessonWordHasItsMeaningInItsOwnUnit) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
  QStringList faults;
  int words = 0;
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
    const QString gradeId = grade.examEngineGradeId();
    const QList<BankUnit> bankUnits = runTask(QuestionBankHubService::loadUnitsForGrade(grade.hubId));
    for (const CurriculumUnitMap &map : CurriculumMapService::unitsFor(gradeId)) {
      const auto bank = std::find_if(bankUnits.begin(), bankUnits.end(),
                                     [&map](const BankUnit &u) { return u.unitNumber == map.number; });
      ASSERT_NE(bank, bankUnits.end()) << grade.hubId.toStdString() << " unit " << map.number;
      QHash<QString, QString> meanings;
      for (const BankVocab &v : bank->vocabulary) meanings.insert(v.word.trimmed().toLower(), v.definitionAr);
      QStringList taught = ComprehensiveCurriculumBank::findBaseUnit(gradeId, map.number)->vocabulary;
      for (const CurriculumLesson &lesson : map.lessons) taught += lesson.vocabulary;
      for (const QString &word : taught) {
        ++words;
        const auto meaning = meanings.constFind(word.trimmed().toLower());
        if (meaning == meanings.constEnd() || !isRealMeaning(*meaning))
          faults << QStringLiteral("%1 unit %2: %3").arg(gradeId).arg(map.number).arg(word);
      }
    }
  }
  EXPECT_GT(words, 1000);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " words without a meaning:\n"
                                << faults.mid(0, 40).join(u'\n').toStdString();
}

// A lesson's assessment-book tasks come from its own unit: every model answer long enough to
// tell units apart is found in that unit's material, so no task of another unit, nor one left
// from older content, is printed for the lesson.
TEST_F(ShippedBanksTest, EveryAssessmentTaskDrawsFromItsOwnUnit) {
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
  QStringList faults;
  int checked = 0;
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
    const QString gradeId = grade.examEngineGradeId();
    QHash<int, QString> material;
    for (const BankUnit &unit : runTask(QuestionBankHubService::loadUnitsForGrade(grade.hubId)))
      material.insert(
          unit.unitNumber,
          unitMaterial(gradeId, unit, *ComprehensiveCurriculumBank::findBaseUnit(gradeId, unit.unitNumber)));
    for (const AssessmentItem &item : AssessmentBookService::officialItemsForGrade(gradeId)) {
      for (const AssessmentQuestion &q : item.questions) {
        const QString answer = lettersAndDigits(q.answer);
        // Short answers ("was", "True") and the open "Accept any ..." answers name no unit.
        if (answer.size() < 12 || q.answer.startsWith(QLatin1String("Accept"))) continue;
        ++checked;
        if (!material.value(item.unit).contains(answer))
          faults << item.id + QStringLiteral(" (unit %1): ").arg(item.unit) + q.answer;
      }
    }
  }
  EXPECT_GT(checked, 500);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " answers from elsewhere:\n"
                                << faults.mid(0, 40).join(u'\n').toStdString();
}
