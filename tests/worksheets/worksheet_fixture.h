// Banks and built-in units the worksheet tests shape for each case.
#pragma once
#include "curriculum_fixtures.h"
#include "support/coro.h"
#include "worksheets/unit_revision_data_loader.h"

namespace worksheet_fixture {

inline Json vocab(const std::string &word, const std::string &meaning = "معنى", const std::string &pos = "noun") {
  return Json{{"word", word},
              {"part_of_speech", pos},
              {"definition_ar", meaning},
              {"example_sentence", "I like " + word + "."},
              {"synonyms", {"s1", "s2", "s3"}},
              {"antonyms", {"a1"}},
              {"collocations", Json::array()}};
}

inline Json mcq(const std::string &question, const std::string &focus = "Grammar", const std::string &why = "لأن") {
  return Json{{"question", question},
              {"options", {{"A", "go"}, {"B", "goes"}, {"C", "went"}, {"D", "gone"}}},
              {"answer", "B"},
              {"target_skill", focus},
              {"explanation_ar", why}};
}

inline Json unit(int number, std::initializer_list<std::pair<const char *, Json>> members = {}) {
  Json u = Json{{"unit_number", number}, {"title", "Bank topic " + std::to_string(number)}, {"title_ar", "وحدة البنك"}};
  for (const auto &[key, value] : members) u[key] = value;
  return u;
}

inline Json bank(const QList<Json> &units) {
  Json list = Json::array();
  for (const Json &u : units) list.push_back(u);
  return Json{{"units", list}};
}

// Fresh banks, built-in units and preferences for every test.
class WorksheetTest : public fixtures::CurriculumTest {
 protected:
  void useBuiltIn(const UnitList &units) { ComprehensiveCurriculumBank::setBaseUnitsForTesting(units); }
  void writePrep2Bank(const Json &json) { writeBank(QStringLiteral("prep2_english8_comprehensive_bank.json"), json); }

  UnitRevisionSheetModel load(const QString &grade, int unit) {
    return runTask(UnitRevisionDataLoader::loadUnitSheet(grade, QStringLiteral("Mr. Test"), unit));
  }
};

}  // namespace worksheet_fixture
