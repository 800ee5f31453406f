// Writes "firestore.rules" and "storage.rules" into the folder given (the repository root)
// from the rules every area installs at start-up, so the online cloud enforces what the
// embedded backend enforces.
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/security_rules_text.h"
#include "shell/app_access_rules.h"

namespace {
bool writeFile(const QString &path, const QString &text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
  }
  std::printf("wrote %s\n", qPrintable(path));
  return true;
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2 || !QDir(args[1]).exists()) {
    std::fprintf(stderr, "usage: write_security_rules <repository folder>\n");
    return 2;
  }
  const QDir root(args[1]);
  const CloudRuleSet rules = appAccessRules();
  const bool ok = writeFile(root.filePath(QStringLiteral("firestore.rules")), security_rules::firestoreRules(rules)) &&
                  writeFile(root.filePath(QStringLiteral("storage.rules")), security_rules::storageRules(rules));
  return ok ? 0 : 1;
}
