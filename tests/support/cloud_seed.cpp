#include "support/cloud_seed.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "shell/app_access_rules.h"
#include "support/coro.h"
#include "support/open_rules.h"

namespace {
// The app's rules come back even when the task throws. A live list of the app's that polls
// meanwhile is still judged by the app's declared indexes.
CloudRuleSet operatorRules() {
  CloudRuleSet rules = openRulesForTesting();
  for (const QueryIndex &index : CloudRules::installed().indexes()) rules.index(index.collectionId, index.fields);
  return rules;
}

struct OperatorScope {
  OperatorScope() { CloudRules::install(operatorRules()); }
  ~OperatorScope() { installAppAccessRules(); }
};
}  // namespace

void seedDocument(const QString &path, const Json &data) {
  const OperatorScope scope;
  runTask(Cloud::documents().doc(path).set(data));
}

DocumentSnapshot readAsOperator(const QString &path) {
  const OperatorScope scope;
  return runTask(Cloud::documents().doc(path).get());
}

QList<DocumentSnapshot> listAsOperator(const QString &collectionPath) {
  const OperatorScope scope;
  const QuerySnapshot snapshot = runTask(Cloud::documents().collection(collectionPath).get());
  return QList<DocumentSnapshot>(snapshot.docs.begin(), snapshot.docs.end());
}

void seedTeacherProfile(const QString &uid, const QString &name) {
  const QString path = QStringLiteral("teachers/") + uid;
  if (readAsOperator(path).exists) return;
  seedDocument(path, Json{{"uid", json::toStd(uid)}, {"displayName", json::toStd(name)}});
}
