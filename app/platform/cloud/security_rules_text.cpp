#include "platform/cloud/security_rules_text.h"

#include <QRegularExpression>

#include "platform/cloud/cloud_rule_set.h"

namespace security_rules {

namespace {

using Op = RuleRequest::Operation;
using Kind = RuleCondition::Kind;

// Where the condition of one operation reads its data from.
struct Context {
  Op op;
  bool files;
  bool writes() const { return op == Op::create || op == Op::update; }
};

QString quoted(const QString &text) {
  QString out = text;
  out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString list(const QStringList &names) {
  QStringList items;
  for (const QString &name : names) items << quoted(name);
  return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString literal(const Json &value) {
  if (value.is_string()) return quoted(json::toQ(value.get<std::string>()));
  return json::dumpText(value);
}

QString after(const Context &c) { return c.files ? QStringLiteral("request.resource") : QStringLiteral("request.resource.data"); }
QString stored(const Context &c) { return c.files ? QStringLiteral("resource") : QStringLiteral("resource.data"); }
QString judged(const Context &c) { return c.writes() ? after(c) : stored(c); }

// A top-level field of the data: files have contentType and size of their own, other names
// are custom metadata.
QString field(const QString &data, const Context &c, const QString &name) {
  if (c.files && name != QLatin1String("contentType") && name != QLatin1String("size")) return data + QStringLiteral(".metadata[") + quoted(name) + QLatin1Char(']');
  return data + QLatin1Char('.') + name;
}

QString has(const QString &data, const Context &c, const QString &name) {
  if (c.files && name != QLatin1String("contentType") && name != QLatin1String("size")) {
    return quoted(name) + QStringLiteral(" in ") + data + QStringLiteral(".metadata");
  }
  if (c.files) return QStringLiteral("true");
  return quoted(name) + QStringLiteral(" in ") + data;
}

// "online_exams/{examId}" -> /databases/$(database)/documents/online_exams/$(examId)
QString documentPath(QString path) {
  static const QRegularExpression name(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
  path.replace(name, QStringLiteral("$(\\1)"));
  return QStringLiteral("/databases/$(database)/documents/") + path;
}

// The same with the signed-in uid inside a segment: "uid_{auth.uid}" -> $('uid_' + request.auth.uid).
QString callerDocumentPath(const QString &pathTemplate) {
  QStringList segments = pathTemplate.split(QLatin1Char('/'));
  for (QString &segment : segments) {
    if (!segment.contains(QStringLiteral("{auth.uid}"))) continue;
    const QStringList around = segment.split(QStringLiteral("{auth.uid}"));
    QStringList pieces;
    for (qsizetype i = 0; i < around.size(); ++i) {
      if (i > 0) pieces << QStringLiteral("request.auth.uid");
      if (!around[i].isEmpty()) pieces << quoted(around[i]);
    }
    segment = QStringLiteral("$(") + pieces.join(QStringLiteral(" + ")) + QLatin1Char(')');
  }
  return documentPath(segments.join(QLatin1Char('/')));
}

QString orZero(const QString &data, const QString &name) { return data + QStringLiteral(".get(") + quoted(name) + QStringLiteral(", 0)"); }

QString render(const RuleCondition &condition, const Context &c);

QString joined(const std::vector<RuleCondition> &parts, const Context &c, const char *op, const char *empty) {
  if (parts.empty()) return QString::fromLatin1(empty);
  QStringList texts;
  for (const RuleCondition &part : parts) texts << render(part, c);
  return QLatin1Char('(') + texts.join(QLatin1Char(' ') + QString::fromLatin1(op) + QLatin1Char(' ')) + QLatin1Char(')');
}

QString render(const RuleCondition &condition, const Context &c) {
  const QString signedIn = QStringLiteral("request.auth != null");
  const QString first = condition.fields().value(0);
  switch (condition.kind()) {
    case Kind::always:
      return QStringLiteral("true");
    case Kind::signedIn:
      return signedIn;
    case Kind::signedOut:
      return QStringLiteral("request.auth == null");
    case Kind::uidIs:
      return QStringLiteral("(%1 && request.auth.uid == %2)").arg(signedIn, condition.binding());
    case Kind::idIsJoined: {
      QStringList checks, pieces;
      for (const QString &part : condition.fields()) {
        if (part == QLatin1String("{uid}")) {
          checks << signedIn;
          pieces << QStringLiteral("request.auth.uid");
        } else if (const auto name = rule::idPartField(part)) {
          checks << QStringLiteral("%1.get(%2, null) is string").arg(judged(c), quoted(*name));
          pieces << field(judged(c), c, *name);
        } else {
          pieces << quoted(part);
        }
      }
      checks << QStringLiteral("%1 == %2").arg(condition.binding(), pieces.isEmpty() ? QStringLiteral("''") : pieces.join(QStringLiteral(" + ")));
      return QLatin1Char('(') + checks.join(QStringLiteral(" && ")) + QLatin1Char(')');
    }
    case Kind::fieldsUnchanged:
      if (!c.writes()) return QStringLiteral("true");
      if (c.op == Op::create) return QStringLiteral("!%1.keys().hasAny(%2)").arg(after(c), list(condition.fields()));
      return QStringLiteral("!%1.diff(%2).affectedKeys().hasAny(%3)").arg(after(c), stored(c), list(condition.fields()));
    case Kind::fieldsAbsent:
      if (!c.writes()) return QStringLiteral("true");
      return QStringLiteral("!%1.keys().hasAny(%2)").arg(after(c), list(condition.fields()));
    case Kind::storedListHoldsUid:
      if (c.op == Op::create) return QStringLiteral("false");
      return QStringLiteral("(%1 && %2.get(%3, null) is list && (%4 + request.auth.uid) in %2.get(%3, []))")
          .arg(signedIn, stored(c), quoted(first), quoted(condition.binding()));
    case Kind::fieldEquals:
      return QStringLiteral("(%1 && %2 == %3)").arg(has(judged(c), c, first), field(judged(c), c, first), literal(condition.value()));
    case Kind::fieldIsUid: {
      const QString uid = condition.binding().isEmpty() ? QStringLiteral("request.auth.uid")
                                                        : quoted(condition.binding()) + QStringLiteral(" + request.auth.uid");
      return QStringLiteral("(%1 && %2 && %3 == %4)").arg(signedIn, has(judged(c), c, first), field(judged(c), c, first), uid);
    }
    case Kind::fieldHasPrefix:
      return QStringLiteral("(%1 && %2 is string && %2.matches(%3))")
          .arg(has(judged(c), c, first), field(judged(c), c, first),
               quoted(QLatin1Char('^') + QRegularExpression::escape(condition.binding()) + QStringLiteral(".*")));
    case Kind::fieldIsBinding:
      return QStringLiteral("(%1 && %2 == %3)").arg(has(judged(c), c, first), field(judged(c), c, first), condition.binding());
    case Kind::storedDocumentFieldEquals: {
      const QString path = documentPath(condition.binding());
      return QStringLiteral("(exists(%1) && get(%1).data.get(%2, %3) == %4)")
          .arg(path, quoted(first), literal(condition.whenMissing()), literal(condition.value()));
    }
    case Kind::onlyFieldsChange:
      if (!c.writes()) return QStringLiteral("true");
      if (c.op == Op::create) return QStringLiteral("%1.keys().hasOnly(%2)").arg(after(c), list(condition.fields()));
      return QStringLiteral("%1.diff(%2).affectedKeys().hasOnly(%3)").arg(after(c), stored(c), list(condition.fields()));
    case Kind::onlyMapFieldsChange: {
      if (!c.writes()) return QStringLiteral("true");
      const QString map = quoted(condition.binding());
      if (c.op == Op::create) {
        return QStringLiteral("(%1.keys().hasOnly([%2]) && %1.get(%2, {}).keys().hasOnly(%3))").arg(after(c), map, list(condition.fields()));
      }
      return QStringLiteral("(%1.diff(%2).affectedKeys().hasOnly([%3]) && %1.get(%3, {}).diff(%2.get(%3, {})).affectedKeys().hasOnly(%4))")
          .arg(after(c), stored(c), map, list(condition.fields()));
    }
    case Kind::fieldStepAtMost: {
      if (!c.writes()) return QStringLiteral("true");
      const QString now = orZero(after(c), first);
      const QString before = c.op == Op::create ? QStringLiteral("0") : orZero(stored(c), first);
      const QString step = QString::number(condition.step());
      return QStringLiteral("(%1 is int && %2 is int && %1 - %2 <= %3 && %2 - %1 <= %3)").arg(now, before, step);
    }
    case Kind::storedDocumentFieldIsUid: {
      const QString path = documentPath(condition.binding());
      return QStringLiteral("(%1 && exists(%2) && get(%2).data.get(%3, null) == request.auth.uid)").arg(signedIn, path, quoted(first));
    }
    case Kind::allOf:
      return joined(condition.parts(), c, "&&", "true");
    case Kind::anyOf:
      return joined(condition.parts(), c, "||", "false");
    case Kind::storedDocumentExists:
      return QStringLiteral("(%1 && exists(%2))").arg(signedIn, callerDocumentPath(condition.binding()));
  }
  return QStringLiteral("false");
}

const char *opName(Op op) {
  switch (op) {
    case Op::get: return "get";
    case Op::list: return "list";
    case Op::create: return "create";
    case Op::update: return "update";
    case Op::remove: return "delete";
  }
  return "get";
}

QString blocks(const CloudRuleSet &rules, RuleRequest::Resource resource, const QString &indent) {
  QString out;
  const bool files = resource == RuleRequest::Resource::file;
  for (const CloudAccessRule &rule : rules.rules()) {
    if (rule.resource() != resource) continue;
    out += indent + QStringLiteral("match /") + rule.pattern() + QStringLiteral(" {\n");
    if (rule.missLimit()) {
      out += indent + QStringLiteral("  // The app also slows down reads of missing ids here (%1 per %2 s per caller) on one machine;\n"
                                     "%3  // the service has no such counter, so keep these ids long and random.\n")
                          .arg(rule.missLimit()->misses)
                          .arg(rule.missLimit()->windowMs / 1000)
                          .arg(indent);
    }
    for (Op op : {Op::get, Op::list, Op::create, Op::update, Op::remove}) {
      QStringList alternatives;
      for (const auto &[grantOp, condition] : rule.grants()) {
        if (grantOp == op) alternatives << render(condition, Context{op, files});
      }
      if (alternatives.isEmpty()) continue;
      out += indent + QStringLiteral("  allow %1: if %2;\n").arg(QString::fromLatin1(opName(op)), alternatives.join(QStringLiteral(" || ")));
    }
    out += indent + QStringLiteral("}\n");
  }
  return out;
}

const char *kHeader =
    "// Written from the app's access rules by the security-rules tool; do not edit by hand.\n"
    "// Whatever no rule below names is refused.\n"
    "rules_version = '2';\n";

}  // namespace

QString firestoreRules(const CloudRuleSet &rules) {
  return QString::fromLatin1(kHeader) + QStringLiteral("service cloud.firestore {\n  match /databases/{database}/documents {\n") +
         blocks(rules, RuleRequest::Resource::document, QStringLiteral("    ")) + QStringLiteral("  }\n}\n");
}

QString storageRules(const CloudRuleSet &rules) {
  return QString::fromLatin1(kHeader) + QStringLiteral("service firebase.storage {\n  match /b/{bucket}/o {\n") +
         blocks(rules, RuleRequest::Resource::file, QStringLiteral("    ")) + QStringLiteral("  }\n}\n");
}

}  // namespace security_rules
