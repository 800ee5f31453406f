// Small built-in units and bank files for the curriculum tests.
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/log.h"
#include "support/test_root.h"

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace fixtures {

inline Json parsed(const char *text) { return *json::parse(QByteArray(text)); }

inline Json item(std::initializer_list<std::pair<const char *, Json>> members) {
  Json o = Json::object();
  for (const auto &[key, value] : members) o[key] = value;
  return o;
}

// A built-in unit whose pools each hold one item tagged with grade and number.
inline UnitRef unit(const QString &grade, int number, const std::function<void(ModernUnitData &)> &edit = {}) {
  ModernUnitData u;
  const std::string tag = grade.toStdString() + " u" + std::to_string(number);
  u.gradeId = grade;
  u.gradeNameAr = QStringLiteral("صف");
  u.curriculumTitle = QStringLiteral("Built-in ") + grade;
  u.unitNumber = number;
  u.unitTitleEn = QStringLiteral("Unit %1: Built-in %2").arg(number).arg(grade);
  u.unitTitleAr = QStringLiteral("الوحدة %1").arg(number);
  u.vocabulary = {QStringLiteral("word%1").arg(number), QStringLiteral("common")};
  u.grammarTitle = QStringLiteral("Present simple • Adverbs %1").arg(number);
  u.listening = {Json{{"name", "L " + tag}, {"material", "m"}, {"questions", Json::array()}}};
  u.mcqs = {Json{{"q", "Built-in question " + tag + " ...."}, {"options", {"a", "b", "c", "d"}}, {"correct", 0}}};
  u.boxFill = {Json{{"name", "B " + tag}, {"box", {"x"}}, {"text", "box " + tag}, {"answers", {"x"}}}};
  u.passages = {Json{
      {"title", "Built-in passage " + tag}, {"passage", "p " + tag}, {"mcqs", Json::array()}, {"open", Json::array()}}};
  u.brackets = {Json{{"raw", "bracket " + tag}, {"ans", "a"}}};
  u.punctuation = {Json{{"raw", "punct " + tag}, {"ans", "a"}}};
  u.writing = {Json{{"title", "Write " + tag}, {"guiding", Json::array()}, {"sample", "s"}}};
  u.mrqPool = {Json{{"q", "mrq " + tag}, {"options", Json::array()}, {"correctIndices", {0, 1}}}};
  u.translationPool = {Json{{"direction", "en_to_ar"}, {"text", "translate " + tag}, {"ans", "t"}}};
  if (edit) edit(u);
  return std::make_shared<const ModernUnitData>(std::move(u));
}

// Six built-in units for each grade named, in the given order.
inline UnitList units(const QStringList &grades, int perGrade = 6) {
  UnitList out;
  for (const QString &grade : grades)
    for (int n = 1; n <= perGrade; ++n) out << unit(grade, n);
  return out;
}

inline const QStringList kAllGrades = {"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_bac", "sec3"};

// A fresh root, fresh curriculum state and an asset folder the test fills with bank files.
class CurriculumTest : public PlatformTest {
 protected:
  CurriculumTest() {
    ComprehensiveCurriculumBank::resetForTesting();
    QuestionBankHubService::resetForTesting();
    AssetBundle::setRootForTesting(assets_.path());
    logging::setSinkForTesting([this](const QString &line) { lines_ << line; });
  }
  ~CurriculumTest() override {
    ComprehensiveCurriculumBank::resetForTesting();
    QuestionBankHubService::resetForTesting();
    AssetBundle::resetForTesting();
    logging::setSinkForTesting(nullptr);
  }

  void writeAsset(const QString &name, const QByteArray &bytes) {
    QDir().mkpath(assets_.path() + QStringLiteral("/data"));
    QFile file(assets_.path() + QStringLiteral("/data/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  void writeBank(const QString &name, const Json &bank) { writeAsset(name, json::dump(bank)); }
  void removeAssets() { QDir(assets_.path() + QStringLiteral("/data")).removeRecursively(); }

  QTemporaryDir assets_;
  QStringList lines_;
};

}  // namespace fixtures
