// The access rules every read and write of the embedded backend passes, with the signed-in
// uid, the path, the operation and the data before and after. The default allows everything;
// the deployment installs its rules, and the same rules ship for the online cloud. A refusal
// reaches the caller as CloudError "permission-denied" (documents) or "unauthorized" (files).
// A query passes every document it would return as a `list` request, and fails whole when
// one is refused; a file's data is its metadata {"contentType", "size"}.
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"

struct RuleRequest {
  enum class Resource { document, file };
  enum class Operation { get, list, create, update, remove };
  Resource resource = Resource::document;
  Operation operation = Operation::get;
  QString uid;  // empty when nobody is signed in
  QString path;  // document path or object path
  std::optional<Json> oldData;  // the stored document (or file metadata); none when absent
  std::optional<Json> newData;  // the document after the write; none for reads and removals
};

// True allows. A rule that throws counts as a refusal.
using CloudRule = std::function<bool(const RuleRequest &)>;

class CloudRules {
 public:
  static void install(CloudRule rule);
  static bool allows(const RuleRequest &request);
  static void resetForTesting();
};
