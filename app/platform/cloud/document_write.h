// One write of a batch or transaction, as plain data shared by every backend.
#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "platform/cloud/field_path.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/json.h"

struct DocumentWrite {
  enum class Kind { set, merge, update, remove };
  Kind kind = Kind::set;
  QString path;                // "teachers/u1"
  Json data = Json::object();  // set and merge
  FieldUpdates updates;        // update
  QString problem;             // an invalid reference: the whole commit fails with it
};

// A transaction's guard: the document still has the update time it was read with (empty:
// it still does not exist), or the commit fails with "aborted" and the transaction retries.
struct WritePrecondition {
  QString path;
  std::optional<Timestamp> updateTime;
};
