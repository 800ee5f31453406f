// Applies one write to the stored document: replaces it (set), merges fields (merge), changes
// named fields of an existing document (update) or removes it, resolving the field values of
// field_value.h against the stored values and the commit time.
#pragma once
#include <optional>

#include "platform/cloud/document_write.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/json.h"

namespace document_transforms {

// The fields a set with merge writes: every leaf of the data, descending into plain maps (a
// timestamp, a field value or an empty map is a leaf).
FieldUpdates mergeLeaves(const Json &data);

// Throws CloudError "invalid-argument" when a field value sits inside the list, at any depth.
void rejectFieldValuesInList(const Json &list);

// The document after the write; none when removed. `stored` is the document before it (none
// when there is none). Throws CloudError "invalid-argument" (a misplaced or unknown field value)
// or "not-found" (update of a missing document).
std::optional<Json> apply(const DocumentWrite &write, const Json *stored, const Timestamp &commitTime);

}  // namespace document_transforms
