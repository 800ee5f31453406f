#include "platform/core/preference_key.h"

namespace {
QList<const PreferenceDeclaration *> &declarations() {
  static QList<const PreferenceDeclaration *> list;
  return list;
}
QString (*&accountKeys())(const QString &) {
  static QString (*accountKey)(const QString &) = nullptr;
  return accountKey;
}
}  // namespace

PreferenceDeclaration::PreferenceDeclaration(const char *name, PreferenceScope scope, Form form)
    : name_(name), scope_(scope), form_(form) {
  declarations().append(this);
}

PreferenceDeclaration::~PreferenceDeclaration() { declarations().removeOne(this); }

QString PreferenceDeclaration::storedKey(const QString &part) const {
  const QString base = name();
  const QString scoped = scope_ == PreferenceScope::account && accountKeys() ? accountKeys()(base) : base;
  return part.isEmpty() ? scoped : scoped + part;
}

QList<const PreferenceDeclaration *> PreferenceDeclaration::all() { return declarations(); }

void PreferenceDeclaration::setAccountKeys(QString (*accountKey)(const QString &)) { accountKeys() = accountKey; }
