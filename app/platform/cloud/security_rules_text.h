// The access rules written out as the online cloud's security-rules files, so a deployment
// enforces on the server what the embedded backend enforces on one machine: one match block
// per pattern, one allow line per operation (its conditions as alternatives), and deny for
// everything no pattern names.
#pragma once
#include <QString>

class CloudRuleSet;

namespace security_rules {

// "firestore.rules": the document rules.
QString firestoreRules(const CloudRuleSet &rules);
// "storage.rules": the stored-file rules (a file's data is its content type and size).
QString storageRules(const CloudRuleSet &rules);

}  // namespace security_rules
