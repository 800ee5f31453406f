// The dictionary's tests: a fresh platform root, no question banks on disk, and one built-in
// unit whose words are "voyage" (with a multiple-choice item that has it as the answer) and
// "ticket".
#pragma once
#include <gtest/gtest.h>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "dictionary/dictionary_service.h"
#include "dictionary/wordbook_service.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/json.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace dictionary_fixture {

inline UnitList travelUnit() {
  auto u = std::make_shared<ModernUnitData>();
  u->gradeId = QStringLiteral("p6");
  u->gradeNameAr = QStringLiteral(u"الصف السادس الابتدائي");
  u->unitNumber = 3;
  u->unitTitleEn = QStringLiteral("Unit 3: Travel");
  u->unitTitleAr = QStringLiteral(u"السفر");
  // The padded " ticket " and the capitalised "School" keep their odd spacing and case here, so
  // whatever reads the unit meets words that are not already tidy.
  u->vocabulary = {QStringLiteral("voyage"), QStringLiteral(" ticket "), QStringLiteral("School")};
  // With two options, index 7 is past the end and names no answer. Only the second item, with
  // index 1, points at "voyage".
  u->mcqs = {Json{{"q", "The ..... to Aswan took ten hours."}, {"options", {"ticket", "voyage"}}, {"correct", 7}},
             Json{{"q", "Our ____ was long."}, {"options", {"seat", "voyage"}}, {"correct", 1}}};
  return {u};
}

}  // namespace dictionary_fixture

class DictionaryTest : public PlatformTest {
 protected:
  // The assets root moves to a folder under the test's own root before the services are reset, so
  // nothing loaded afterwards can come from an earlier test's root. The unit goes in after the
  // bank's reset.
  void SetUp() override {
    AssetBundle::setRootForTesting(root_->path() + QStringLiteral("/no-assets"));
    ComprehensiveCurriculumBank::resetForTesting();
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(dictionary_fixture::travelUnit());
    QuestionBankHubService::resetForTesting();
    DictionaryService::resetForTesting();
    WordbookService::resetForTesting();
  }
  // Passing nullopt withdraws the unit that SetUp put in, so later tests in the same process do
  // not inherit it.
  void TearDown() override {
    DictionaryService::resetForTesting();
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
    ComprehensiveCurriculumBank::resetForTesting();
    QuestionBankHubService::resetForTesting();
    AssetBundle::resetForTesting();
  }
  // Order and repeats are kept, so callers can compare rankings and count duplicates.
  static QStringList words(const QList<DictionaryEntry> &entries) {
    QStringList out;
    for (const DictionaryEntry &e : entries) out << e.word;
    return out;
  }
};
