// The exam blocks of the preparatory grades that the unit records do not carry: dialogues to
// complete for prep1, prep2 and prep3, and for prep3 the set-story blocks, the bracket-correction
// models and the rewrite models of units 1 to 6.
//
// Dialogues and story blocks are handed out as the bank's own stored values (read them, copy
// what you keep); bracket and rewrite items come back as new lists the caller owns. A unit
// number outside the tables reads unit 1, and model indexes are clamped to the unit's models.
#pragma once
#include <QList>
#include <QMap>
#include <QString>

#include "platform/core/json.h"

class PrepStageDialogueAndStoryBank {
 public:
  PrepStageDialogueAndStoryBank() = delete;

  // Dialogue entries {"title", "text", "answers"} of "prep1", "prep2" or "prep3" (exact ids);
  // any other id gets prep1 unit 1.
  static const QList<Json> &getDialogues(const QString &gradeId, int unitNumber);
  // One story block {"title", "mcqs", "open"}.
  static const Json &getPrep3Story(int unitNumber, int modelIndex);
  // Copies of the three {"raw", "ans"} items of one model.
  static QList<Json> getPrep3Brackets(int unitNumber, int modelIndex);
  static QList<Json> getPrep3Rewrite(int unitNumber, int modelIndex);
  // Copies of the unit's items over both models, each "raw" text taken once.
  static QList<Json> getAllPrep3Brackets(int unitNumber);
  static QList<Json> getAllPrep3Rewrite(int unitNumber);

 private:
  using BlockTable = QMap<int, QList<Json>>;
  using ModelTable = QMap<int, QList<QList<Json>>>;

  static const BlockTable &prep1Dialogues();
  static const BlockTable &prep2Dialogues();
  static const BlockTable &prep3Dialogues();
  static const BlockTable &prep3StoryBlocks();
  static const ModelTable &prep3BracketsBlocks();
  static const ModelTable &prep3RewriteBlocks();
};
