// The access rules in force: every read and write of the embedded backend passes them with
// the signed-in uid, the path, the operation and the data before and after. The app installs
// its rule set at start-up; until then, and for any path no rule names, everything is refused.
// A refusal reaches the caller as CloudError "permission-denied" (documents) or "unauthorized"
// (files).
#pragma once
#include <functional>

#include "platform/cloud/cloud_rule_set.h"

// An extra check for tests. True allows; one that throws counts as a refusal.
using CloudCheck = std::function<bool(const RuleRequest &)>;

class CloudRules {
 public:
  static void install(CloudRuleSet rules);
  static const CloudRuleSet &installed();
  static bool allows(const RuleRequest &request);
  // For an allowed get under a rule that limits misses: true when the caller, or this
  // installation's callers together, have used up their misses (the read is then refused as
  // "resource-exhausted"); otherwise a read of a missing document is counted for both.
  // Installing a rule set forgets every count.
  static bool throttles(const RuleRequest &request);
  // A commit of several documents the rules allowed. The online service caps the documents the
  // rules of one commit read, which the rules tool measures for the batches the set names: a
  // commit none of them holds is logged and kept (tests fail on any), as its cost online was
  // never measured.
  static void noteAllowedCommit(const std::vector<std::pair<QString, RuleRequest::Operation>> &writes);
  // The commits kept so far (through installs and resets), forgotten as they are taken.
  static QStringList takeUnmeasuredCommits();
  // A query the rules allowed. Online, a query needing a composite index the project does not
  // declare is refused: one that no index of the installed set serves is logged and kept (tests
  // fail on any), so every query the app makes has its index in the file deployed.
  static void noteAllowedQuery(const QueryDefinition &query);
  // The indexes such queries need, kept so far and forgotten as they are taken.
  static QStringList takeUnindexedQueries();

  // Every request must also pass this check (a cloud out of reach, a recorder of requests),
  // but the receipts the online client adds to its commits (commit_receipts.h); an empty check
  // removes it. The installed set stays.
  static void restrictForTesting(CloudCheck check);
  // Nothing installed, no restriction.
  static void resetForTesting();
};
