#include "fixture_units.h"

#include <algorithm>

namespace {

QString n(const char *prefix, int k) { return QString::fromUtf8(prefix) + QString::number(k); }

QList<Json> models(const char *kind, int unitNumber, int modelIndex) {
  QList<Json> out;
  const int model = std::clamp(modelIndex, 0, 2);
  for (int i = 0; i < 3; ++i)
    out << fixtureRaw(QStringLiteral("%1 u%2 m%3 ").arg(QString::fromUtf8(kind)).arg(unitNumber).arg(model), i);
  return out;
}

QList<Json> allModels(const char *kind, int unitNumber) {
  QList<Json> out;
  for (int m = 0; m < 3; ++m) out += models(kind, unitNumber, m);
  return out;
}

}  // namespace

Json fixtureMcq(int k, const char *focus) {
  const QString q = n("Q", k);
  return Json{{"q", json::toStd(q)},
              {"options", {json::toStd(q + " a"), json::toStd(q + " b"), json::toStd(q + " c"), json::toStd(q + " d")}},
              {"correct", 0},
              {"focus", focus}};
}

Json fixtureRaw(const QString &prefix, int k) {
  return Json{{"raw", json::toStd(prefix + QString::number(k) + " (word).")},
              {"ans", json::toStd(prefix + "answer " + QString::number(k) + ".")}};
}

ModernUnitData fixtureUnit(const QString &gradeId, int unitNumber, const PoolSizes &s) {
  ModernUnitData u;
  u.gradeId = gradeId;
  u.unitNumber = unitNumber;
  u.unitTitleEn = QStringLiteral("Unit %1: Fixture").arg(unitNumber);
  const char *focuses[] = {"vocabulary", "grammar", "writing"};
  for (int i = 0; i < s.listening; ++i) {
    Json questions = Json::array();
    for (int j = 0; j < 5; ++j) questions.push_back(Json{{"q", json::toStd(QStringLiteral("L%1 q%2").arg(i).arg(j))}});
    u.listening << Json{
        {"name", json::toStd(n("Group ", i))}, {"material", json::toStd(n("Script ", i))}, {"questions", questions}};
  }
  for (int i = 0; i < s.mcqs; ++i) u.mcqs << fixtureMcq(i, focuses[i % 3]);
  for (int i = 0; i < s.boxFill; ++i)
    u.boxFill << Json{{"name", json::toStd(n("Box ", i))},
                      {"box", {"w1", "w2", "w3"}},
                      {"text", json::toStd(n("Box text ", i) + QStringLiteral(": (1) (2) (3)"))},
                      {"answers", {"w1", "w2", "w3"}}};
  for (int i = 0; i < s.passages; ++i)
    u.passages << Json{{"title", json::toStd(n("Passage ", i))},
                       {"passage", "Text."},
                       {"mcqs", {fixtureMcq(100 + i)}},
                       {"open", {Json{{"q", "Why?"}, {"ans", "Because."}}}}};
  for (int i = 0; i < s.brackets; ++i) u.brackets << fixtureRaw(QStringLiteral("B"), i);
  for (int i = 0; i < s.reorder; ++i) u.reorderPool << fixtureRaw(QStringLiteral("R"), i);
  for (int i = 0; i < s.punctuation; ++i) u.punctuation << fixtureRaw(QStringLiteral("P"), i);
  for (int i = 0; i < s.writing; ++i)
    u.writing << Json{{"title", json::toStd(n("Topic ", i))}, {"guiding", {"a", "b"}}};
  for (int i = 0; i < s.mrqs; ++i)
    u.mrqPool << Json{
        {"q", json::toStd(n("M", i))}, {"options", {"1", "2", "3", "4", "5"}}, {"correctIndices", {0, 2}}};
  for (int i = 0; i < s.translations; ++i)
    u.translationPool << Json{
        {"direction", i % 2 ? "ar_to_en" : "en_to_ar"}, {"text", json::toStd(n("T", i))}, {"ans", "x"}};
  return u;
}

QList<Json> FakePrepExamBlocks::getDialogues(const QString &gradeId, int unitNumber) const {
  return {Json{{"title", json::toStd(QStringLiteral("%1 u%2 d0").arg(gradeId).arg(unitNumber))},
               {"text", "A: (1)"},
               {"answers", {"Hi"}}},
          Json{{"title", json::toStd(QStringLiteral("%1 u%2 d1").arg(gradeId).arg(unitNumber))},
               {"text", "B: (1)"},
               {"answers", {"Bye"}}}};
}

Json FakePrepExamBlocks::getPrep3Story(int unitNumber, int blockIndex) const {
  return Json{{"title", json::toStd(QStringLiteral("Story u%1 b%2").arg(unitNumber).arg(std::clamp(blockIndex, 0, 1)))},
              {"mcqs", {fixtureMcq(200 + std::clamp(blockIndex, 0, 1))}},
              {"open", {Json{{"q", "Who?"}, {"ans", "Sam."}}}}};
}

QList<Json> FakePrepExamBlocks::getPrep3Rewrite(int unitNumber, int modelIndex) const {
  return models("rw", unitNumber, modelIndex);
}
QList<Json> FakePrepExamBlocks::getPrep3Brackets(int unitNumber, int modelIndex) const {
  return models("br", unitNumber, modelIndex);
}
QList<Json> FakePrepExamBlocks::getAllPrep3Rewrite(int unitNumber) const { return allModels("rw", unitNumber); }
QList<Json> FakePrepExamBlocks::getAllPrep3Brackets(int unitNumber) const { return allModels("br", unitNumber); }

QStringList valuesOf(const QList<Json> &items, const char *key) {
  QStringList out;
  for (const Json &item : items) out << (item.contains(key) ? json::asText(item.at(key)) : QString());
  return out;
}

EditableExamState fixtureState(const QString &gradeId, const PoolSizes &sizes, int unitNumber, bool advanced) {
  EditableExamState::Options o;
  o.isAdvancedLevel = advanced;
  o.prepBlocks = std::make_shared<FakePrepExamBlocks>();
  return EditableExamState(QStringLiteral("T"), fixtureUnit(gradeId, unitNumber, sizes), o);
}
