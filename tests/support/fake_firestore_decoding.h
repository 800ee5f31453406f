// The fake cloud's side of the document REST interface: a commit's writes and a structured
// query read back into the cloud layer's own write and query records.
#pragma once
#include <QHash>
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

// The service keeps NaN and the infinities a document holds and reads them back; the store the
// fake keeps its documents in writes JSON text, which has neither (they come back as null). The
// fake remembers them beside the store, from the writes it applied, and puts them back in what it
// answers where the stored value is still the null they became.
class NonFiniteNumbers {
 public:
  void noteApplied(const std::vector<DocumentWrite> &writes);
  Json restored(const QString &path, Json data) const;

 private:
  QHash<QString, std::vector<std::pair<FieldPath, double>>> byDocument_;
};

}  // namespace fake_firestore
