// The fake cloud's side of the document REST interface: a commit's writes and a structured
// query read back into the cloud layer's own write and query records.
#pragma once
#include <vector>

#include "platform/cloud/document_write.h"
#include "platform/cloud/query_definition.h"
#include "platform/core/json.h"

namespace fake_firestore {

struct DecodedCommit {
  std::vector<DocumentWrite> writes;
  std::vector<WritePrecondition> preconditions;
};
DecodedCommit decodeCommit(const Json &body, const QString &documentsRoot);

// parentPath: the document the collection hangs under, empty at the root.
QueryDefinition decodeQuery(const Json &structuredQuery, const QString &parentPath, const QString &documentsRoot);

}  // namespace fake_firestore
