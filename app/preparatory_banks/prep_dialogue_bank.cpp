#include "preparatory_banks/prep_dialogue_bank.h"

#include <algorithm>

#include "preparatory_banks/prep_content_file.h"

namespace {

// A table file maps "1".."6" to the unit's list.
template <typename Value>
QMap<int, Value> loadTable(const QString &name, Value (*read)(const Json &)) {
  QMap<int, Value> table;
  const Json file = prep_content::read(QStringLiteral(":/preparatory_banks/content/") + name);
  if (!file.is_object()) return table;
  for (auto it = file.begin(); it != file.end(); ++it) {
    bool ok = false;
    const int unit = QString::fromStdString(it.key()).toInt(&ok);
    if (ok && it.value().is_array()) table.insert(unit, read(it.value()));
  }
  return table;
}

QList<Json> readBlocks(const Json &array) { return QList<Json>(array.begin(), array.end()); }

QList<QList<Json>> readModels(const Json &array) {
  QList<QList<Json>> models;
  for (const Json &model : array) {
    if (model.is_array()) models << readBlocks(model);
  }
  return models;
}

// Every table holds unit 1, which stands in for any unit the table lacks.
template <typename Value>
const Value &unitOrFirst(const QMap<int, Value> &table, int unitNumber) {
  static const Value none;
  auto it = table.constFind(unitNumber);
  if (it == table.constEnd()) it = table.constFind(1);
  return it == table.constEnd() ? none : *it;
}

int clampIndex(int index, qsizetype count) { return std::clamp(index, 0, std::max(0, int(count) - 1)); }

Json itemCopy(const Json &item) {
  Json copy = Json::object();
  copy["raw"] = item.value("raw", std::string());
  copy["ans"] = item.value("ans", std::string());
  return copy;
}

QList<Json> modelCopy(const QList<QList<Json>> &models, int modelIndex) {
  QList<Json> out;
  if (models.isEmpty()) return out;
  for (const Json &item : models.at(clampIndex(modelIndex, models.size()))) out << itemCopy(item);
  return out;
}

// Both models in order; a later item whose "raw" repeats an earlier one is left out.
QList<Json> unionCopy(const QList<QList<Json>> &models) {
  QList<Json> out;
  for (const QList<Json> &model : models) {
    for (const Json &item : model) {
      const bool seen = std::any_of(out.cbegin(), out.cend(), [&](const Json &taken) {
        return taken["raw"] == item.value("raw", std::string());
      });
      if (!seen) out << itemCopy(item);
    }
  }
  return out;
}

}  // namespace

const PrepStageDialogueAndStoryBank::BlockTable &PrepStageDialogueAndStoryBank::prep1Dialogues() {
  static const BlockTable table = loadTable(QStringLiteral("prep1_dialogues.json"), readBlocks);
  return table;
}

const PrepStageDialogueAndStoryBank::BlockTable &PrepStageDialogueAndStoryBank::prep2Dialogues() {
  static const BlockTable table = loadTable(QStringLiteral("prep2_dialogues.json"), readBlocks);
  return table;
}

const PrepStageDialogueAndStoryBank::BlockTable &PrepStageDialogueAndStoryBank::prep3Dialogues() {
  static const BlockTable table = loadTable(QStringLiteral("prep3_dialogues.json"), readBlocks);
  return table;
}

const PrepStageDialogueAndStoryBank::BlockTable &PrepStageDialogueAndStoryBank::prep3StoryBlocks() {
  static const BlockTable table = loadTable(QStringLiteral("prep3_story_blocks.json"), readBlocks);
  return table;
}

const PrepStageDialogueAndStoryBank::ModelTable &PrepStageDialogueAndStoryBank::prep3BracketsBlocks() {
  static const ModelTable table = loadTable(QStringLiteral("prep3_brackets.json"), readModels);
  return table;
}

const PrepStageDialogueAndStoryBank::ModelTable &PrepStageDialogueAndStoryBank::prep3RewriteBlocks() {
  static const ModelTable table = loadTable(QStringLiteral("prep3_rewrite.json"), readModels);
  return table;
}

const QList<Json> &PrepStageDialogueAndStoryBank::getDialogues(const QString &gradeId, int unitNumber) {
  if (gradeId == QLatin1String("prep2")) return unitOrFirst(prep2Dialogues(), unitNumber);
  if (gradeId == QLatin1String("prep3")) return unitOrFirst(prep3Dialogues(), unitNumber);
  if (gradeId == QLatin1String("prep1")) return unitOrFirst(prep1Dialogues(), unitNumber);
  return unitOrFirst(prep1Dialogues(), 1);
}

const Json &PrepStageDialogueAndStoryBank::getPrep3Story(int unitNumber, int modelIndex) {
  static const Json none = Json::object();
  const QList<Json> &blocks = unitOrFirst(prep3StoryBlocks(), unitNumber);
  return blocks.isEmpty() ? none : blocks.at(clampIndex(modelIndex, blocks.size()));
}

QList<Json> PrepStageDialogueAndStoryBank::getPrep3Brackets(int unitNumber, int modelIndex) {
  return modelCopy(unitOrFirst(prep3BracketsBlocks(), unitNumber), modelIndex);
}

QList<Json> PrepStageDialogueAndStoryBank::getPrep3Rewrite(int unitNumber, int modelIndex) {
  return modelCopy(unitOrFirst(prep3RewriteBlocks(), unitNumber), modelIndex);
}

QList<Json> PrepStageDialogueAndStoryBank::getAllPrep3Brackets(int unitNumber) {
  return unionCopy(unitOrFirst(prep3BracketsBlocks(), unitNumber));
}

QList<Json> PrepStageDialogueAndStoryBank::getAllPrep3Rewrite(int unitNumber) {
  return unionCopy(unitOrFirst(prep3RewriteBlocks(), unitNumber));
}
