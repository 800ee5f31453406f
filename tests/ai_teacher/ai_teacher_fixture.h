// A small curriculum for the AI teacher's tests: two p6 units and one prep2 unit with known
// pools, installed as the built-in units, with a fresh platform root and no preferred grade.
#pragma once
#include <gtest/gtest.h>

#include "ai_teacher/ai_teacher_service.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "ai_teacher/teacher_dictionary.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/clock.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace ai_fixture {

inline UnitRef unit(const QString &grade, const QString &gradeName, int number, const QString &title,
                    const QString &grammar, QList<Json> mcqs, QList<Json> brackets = {}) {
  auto u = std::make_shared<ModernUnitData>();
  u->gradeId = grade;
  u->gradeNameAr = gradeName;
  u->curriculumTitle = QStringLiteral("English");
  u->unitNumber = number;
  u->unitTitleEn = QStringLiteral("Unit %1: ").arg(number) + title;
  u->unitTitleAr = QStringLiteral(u"الوحدة ") + QString::number(number);
  u->vocabulary = {QStringLiteral("journey"), QStringLiteral("ticket")};
  u->grammarTitle = grammar;
  u->mcqs = std::move(mcqs);
  u->brackets = std::move(brackets);
  u->writing = {Json{{"title", "My Trip"}, {"guiding", {"bus", "museum"}}}};
  return u;
}

inline Json mcq(const char *q, std::initializer_list<const char *> options, Json correct,
                const char *explanation = nullptr) {
  Json item = {{"q", q}, {"options", Json::array()}, {"correct", correct}};
  for (const char *option : options) item["options"].push_back(option);
  if (explanation) item["explanation"] = explanation;
  return item;
}

inline UnitList smallCurriculum() {
  return {
      unit("p6", QStringLiteral(u"الصف السادس الابتدائي"), 1, "Travel", "Present Perfect",
           {mcq("The travellers waited for the delayed train at the station.", {"patiently", "quick", "loud", "never"},
                0),
            mcq("Ahmed has lived in Cairo since 2010 with family.", {"for", "since", "ago", "yet"}, 9)},
           {Json{{"raw", "She (go) to school yesterday morning."}, {"ans", "went"}}}),
      // Shares "what" and "mean" with a question about a word's meaning.
      unit("p6", QStringLiteral(u"الصف السادس الابتدائي"), 2, "Sports", "Comparatives",
           {mcq("I ..... what you mean now.", {"understand", "am understanding", "understood", "understands"}, 0)}),
      unit("prep2", QStringLiteral(u"الصف الثاني الإعدادي"), 1, "Travel", "Past Continuous",
           {mcq("The travellers waited for the delayed train at the station.", {"calmly", "quick", "loud", "never"}, 0,
                "Adverbs describe verbs.")}),
  };
}

// A dictionary that knows two words and translates nothing.
class TinyDictionary final : public TeacherDictionary {
 public:
  QCoro::Task<> init() override { co_return; }
  QCoro::Task<QList<DictionaryEntry>> search(QString query) override { co_return searchOfflineInstant(query); }
  QList<DictionaryEntry> searchOfflineInstant(const QString &query) const override {
    QList<DictionaryEntry> found;
    const QString q = query.toLower();
    if (q.contains(QStringLiteral("journey")))
      found << DictionaryEntry{"journey", QStringLiteral(u"رحلة"), "noun", {}, "The journey was long."};
    if (q.contains(QStringLiteral("ambitious")))
      found << DictionaryEntry{"ambitious", QStringLiteral(u"طموح"), "adjective"};
    return found;
  }
  QCoro::Task<std::optional<QString>> translateTextPublic(QString, QString, QString) override {
    co_return std::nullopt;
  }
};

class AiTeacherTest : public PlatformTest {
 protected:
  void SetUp() override {
    // No question banks on disk: the small built-in curriculum is all the engine reads.
    AssetBundle::setRootForTesting(root_->path() + QStringLiteral("/no-assets"));
    ComprehensiveCurriculumBank::resetForTesting();
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(smallCurriculum());
    QuestionBankHubService::resetForTesting();
    SmartLibrarianEngine::resetForTesting();
    GradePreferenceService::resetForTesting();
    UserRoleService::resetForTesting();
    TeacherDictionaryService::install(std::make_shared<TinyDictionary>());
  }
  void TearDown() override {
    TeacherDictionaryService::resetForTesting();
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
    ComprehensiveCurriculumBank::resetForTesting();
    QuestionBankHubService::resetForTesting();
    AssetBundle::resetForTesting();
  }
  static void preferGrade(const QString &id) {
    for (const GradeOption &option : GradePreferenceService::allGrades())
      if (option.gradeId == id) GradePreferenceService::currentGradeNotifier().set(option);
  }
};

}  // namespace ai_fixture
