// Reads every shipped question bank through the real loader and checks that its content is
// usable: no grade falls back to built-in units, and every question has one right answer.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "curriculum/bank_json.h"
#include "curriculum_fixtures.h"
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

QString bareTitle(QString title) {
  title.remove(QRegularExpression(QStringLiteral("^Unit\\s+\\d+\\s*:\\s*"), QRegularExpression::CaseInsensitiveOption));
  title = title.toLower();
  title.remove(QRegularExpression(QStringLiteral("[^a-z0-9]")));
  return title;
}

}  // namespace

// A merged unit prints the items of one bank unit and of the built-in unit of the same number:
// every item the bank stores under a unit names that unit, every assessment-book exercise and
// mock exam attached to it is its own, and the bank unit is the curriculum unit it is paired with.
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
      if (!partner) continue;
      if (bareTitle(partner->unitTitleEn) != bareTitle(unit.title)) {
        faults << where + QStringLiteral(": \"") + unit.title + QStringLiteral("\" paired with \"") +
                      partner->unitTitleEn + u'"';
      }
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.mid(0, 40).join(u'\n').toStdString();
}
