// Writes "firestore.rules" and "storage.rules" into the folder given (the repository root)
// from the rules every area installs at start-up, so the online cloud enforces what the
// embedded backend enforces, and "firestore.indexes.json" from the indexes declared beside them
// for the app's queries; prints what the rules cost the online service against its limits
// (failing when a figure is above one).
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/query_index.h"
#include "platform/cloud/security_rules_cost.h"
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
  const bool everyFigure = args.size() == 3 && args[2] == QLatin1String("--table");
  if ((args.size() != 2 && !everyFigure) || !QDir(args[1]).exists()) {
    std::fprintf(stderr, "usage: write_security_rules <repository folder> [--table]\n");
    return 2;
  }
  const QDir root(args[1]);
  const CloudRuleSet rules = appAccessRules();
  const bool ok = writeFile(root.filePath(QStringLiteral("firestore.rules")), security_rules::firestoreRules(rules)) &&
                  writeFile(root.filePath(QStringLiteral("storage.rules")), security_rules::storageRules(rules)) &&
                  writeFile(root.filePath(QStringLiteral("firestore.indexes.json")),
                            query_index::fileText(rules.indexes(), rules.fieldOverrides()));
  if (!ok) return 1;
  const security_rules::Figures figures = security_rules::measure(rules);
  std::printf("%s", qPrintable(everyFigure ? security_rules::table(figures) : security_rules::summary(figures)));
  const QStringList over = security_rules::overLimits(figures);
  for (const QString &line : over) std::fprintf(stderr, "over the online limits: %s\n", qPrintable(line));
  return over.isEmpty() ? 0 : 1;
}
