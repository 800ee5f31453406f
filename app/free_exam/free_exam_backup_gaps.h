// What a backup file holds that this build cannot read: a newer version of the form, blocks of
// a type it does not know, keys it does not write, a theme or font name it has no value for.
// Reading alone would turn these quietly into defaults (an unknown block into a multiple-choice
// one); the import names them to the teacher instead and leaves unknown blocks out.
#pragma once
#include <QList>
#include <QStringList>

#include "platform/core/json.h"

namespace free_exam_backup_gaps {

struct Gaps {
  // Arabic, one line per thing not read ("البلوك 3 من نوع «audioClip» لا يعرفه هذا الإصدار").
  QStringList notRead;
  // True when the file says it was written by a newer version of the form.
  bool newerVersion = false;
  // Positions in the file's "blocks" array of the blocks to leave out.
  QList<qsizetype> blocksLeftOut;
};

// object: the file's JSON object, before it is read.
Gaps find(const Json &object);

// The file's object without the blocks the gaps leave out.
Json withoutBlocksLeftOut(Json object, const Gaps &gaps);

}  // namespace free_exam_backup_gaps
