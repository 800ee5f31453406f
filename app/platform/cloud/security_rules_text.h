// The access rules written out as the online cloud's security-rules files, so a deployment
// enforces on the server what the embedded backend enforces on one machine: one match block
// per pattern, one allow line per operation (its conditions as alternatives), and deny for
// everything no pattern names. A check several lines repeat is written once, as a function
// (see security_rules_sharing.h).
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/cloud/rule_request.h"

class CloudRuleSet;

namespace security_rules {

// A function the rules call: "function <name>(<parameters>) { let <binding>; ... return <body>; }",
// each binding "<name> = <expression>".
struct WrittenFunction {
  QString name;
  QStringList parameters;
  QString body;
  QStringList bindings;
};
// One allow line: the condition of one operation at one pattern.
struct WrittenAllow {
  QString pattern;
  RuleRequest::Operation operation;
  QString condition;
};
// A rules file and the parts it was written from, for the measure of its cost.
struct WrittenRules {
  QString text;
  std::vector<WrittenFunction> functions;
  std::vector<WrittenAllow> allows;
};

// "get", "list", "create", "update" or "delete", as an allow line names the operation.
const char *operationName(RuleRequest::Operation op);

WrittenRules writeFirestoreRules(const CloudRuleSet &rules);
WrittenRules writeStorageRules(const CloudRuleSet &rules);
// "firestore.rules": the document rules.
QString firestoreRules(const CloudRuleSet &rules);
// "storage.rules": the stored-file rules (a file's data is its content type and size).
QString storageRules(const CloudRuleSet &rules);

}  // namespace security_rules
