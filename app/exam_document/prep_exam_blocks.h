// What the exam reads of the preparatory-stage exam blocks: dialogues, the third-preparatory
// story blocks and its rewrite and bracket models. The exam holds it through this interface so
// that the bank's own content stays with the bank and tests can give small blocks.
#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "platform/core/json.h"

class PrepExamBlocks {
 public:
  virtual ~PrepExamBlocks() = default;
  // Dialogues {"title", "text", "answers"} of a preparatory unit (unit 1 when it has none;
  // prep1 unit 1 for other grades).
  virtual QList<Json> getDialogues(const QString &gradeId, int unitNumber) const = 0;
  // One prep3 story block {"title", "mcqs", "open"}; the index is clamped to the unit's blocks.
  virtual Json getPrep3Story(int unitNumber, int blockIndex) const = 0;
  // Copies of {"raw", "ans"} items of one prep3 model; the model index is clamped.
  virtual QList<Json> getPrep3Rewrite(int unitNumber, int modelIndex) const = 0;
  virtual QList<Json> getPrep3Brackets(int unitNumber, int modelIndex) const = 0;
  // Every model of the unit, model after model, each "raw" kept once.
  virtual QList<Json> getAllPrep3Rewrite(int unitNumber) const = 0;
  virtual QList<Json> getAllPrep3Brackets(int unitNumber) const = 0;
};

// Blocks of a build without the preparatory bank: every answer is empty.
class NoPrepExamBlocks : public PrepExamBlocks {
 public:
  QList<Json> getDialogues(const QString &, int) const override { return {}; }
  Json getPrep3Story(int, int) const override { return Json::object(); }
  QList<Json> getPrep3Rewrite(int, int) const override { return {}; }
  QList<Json> getPrep3Brackets(int, int) const override { return {}; }
  QList<Json> getAllPrep3Rewrite(int) const override { return {}; }
  QList<Json> getAllPrep3Brackets(int) const override { return {}; }
};

using PrepExamBlocksRef = std::shared_ptr<const PrepExamBlocks>;
