// One request as the access rules see it: who asks, for what, and the data before and after.
// A query is one `list` request carrying the query itself, judged by its filters before it
// runs (never by the documents it would return); a file's data is its metadata
// {"contentType", "size"}.
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/cloud/query_definition.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/json.h"

struct RuleRequest {
  enum class Resource { document, file };
  enum class Operation { get, list, create, update, remove };
  Resource resource = Resource::document;
  Operation operation = Operation::get;
  QString uid;             // empty when nobody is signed in
  bool anonymous = false;  // the signed-in account is a guest's anonymous one
  // The signed-in account's e-mail address is verified: the id token's claim online (a Google
  // account's too, where its token says so), the account's mark in this machine's store.
  bool emailVerified = false;
  QString path;                 // document path or object path; for a list, the collection read (its id for a group)
  std::optional<Json> oldData;  // the stored document (or file metadata); none when absent
  std::optional<Json> newData;  // the document after the write; none for reads and removals
  std::optional<QueryDefinition> query;  // a list's query; none for any other operation
  // A write's own time, the one its server timestamps take; none for reads.
  std::optional<Timestamp> time;
  // Reads another stored document (as committed, before this request) for conditions that
  // look at a parent record; none when it does not exist or the backend offers no reads.
  std::function<std::optional<Json>(const QString &path)> readStored;
  // Reads another document as it will be once the whole batch or transaction this write
  // belongs to has committed (the stored state when the batch does not write it); none when
  // it will not exist or the request is no write.
  std::function<std::optional<Json>(const QString &path)> readAfter;
};
