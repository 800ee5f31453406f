#include "platform/cloud/security_rules_text.h"

#include <QRegularExpression>

#include "platform/cloud/cloud_rule_set.h"

namespace security_rules {

namespace {

using Op = RuleRequest::Operation;
using Kind = RuleCondition::Kind;

// Functions the rules call, named by their text: each distinct body is written once, at the top
// of the rules, so a check repeated for every position of a list stays small.
struct Functions {
  QStringList bodies;
  // The name of the function of this body (one parameter, "item").
  QString nameOf(const QString &body) {
    qsizetype index = bodies.indexOf(body);
    if (index < 0) {
      bodies << body;
      index = bodies.size() - 1;
    }
    return QStringLiteral("itemFits%1").arg(index + 1);
  }
  QString text(const QString &indent) const {
    QString out;
    for (qsizetype i = 0; i < bodies.size(); ++i)
      out += indent +
             QStringLiteral("function itemFits%1(item) {\n%2  return %3;\n%2}\n").arg(i + 1).arg(indent, bodies[i]);
    return out;
  }
};

// Where the condition of one operation reads its data from.
struct Context {
  Op op;
  bool files;
  Functions *functions = nullptr;
  bool writes() const { return op == Op::create || op == Op::update; }
  // A query's rule: the service proves it from the query's filters, which fix a field's value
  // (so no presence or type checks, which the filters cannot show) and never the document id.
  bool lists() const { return op == Op::list && !files; }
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

QString after(const Context &c) {
  return c.files ? QStringLiteral("request.resource") : QStringLiteral("request.resource.data");
}
QString stored(const Context &c) { return c.files ? QStringLiteral("resource") : QStringLiteral("resource.data"); }
QString judged(const Context &c) { return c.writes() ? after(c) : stored(c); }

// A top-level field of the data: files have contentType and size of their own, other names
// are custom metadata.
QString field(const QString &data, const Context &c, const QString &name) {
  if (c.files && name != QLatin1String("contentType") && name != QLatin1String("size"))
    return data + QStringLiteral(".metadata[") + quoted(name) + QLatin1Char(']');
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

// A test of a written field that a write may also leave out.
QString absentOr(const QString &data, const Context &c, const QString &name, const QString &test) {
  const QString present = has(data, c, name);
  if (present == QLatin1String("true")) return QLatin1Char('(') + test + QLatin1Char(')');
  return QStringLiteral("(!(%1) || (%2))").arg(present, test);
}

// A part of a template as an expression: a binding of the pattern, request.auth.uid or
// "field:name" (this document's field); "|prefix" takes the value's rest after the prefix,
// "~suffix" the value without its end.
QString partExpression(const QString &whole, const Context &c) {
  const qsizetype tilde = whole.indexOf(QLatin1Char('~'));
  const qsizetype suffixLength = tilde < 0 ? 0 : whole.size() - tilde - 1;
  const QString part = tilde < 0 ? whole : whole.left(tilde);
  const qsizetype bar = part.indexOf(QLatin1Char('|'));
  const QString name = bar < 0 ? part : part.left(bar);
  const QString value = name.startsWith(QStringLiteral("field:")) ? judged(c) + QLatin1Char('.') + name.mid(6) : name;
  const QString start = bar < 0 ? QStringLiteral("0") : QString::number(part.size() - bar - 1);
  if (bar < 0 && tilde < 0) return value;
  const QString end = suffixLength == 0 ? QStringLiteral("%1.size()").arg(value)
                                        : QStringLiteral("%1.size() - %2").arg(value).arg(suffixLength);
  return QStringLiteral("%1[%2:%3]").arg(value, start, end);
}

QString filesDocumentRoot() { return QStringLiteral("/databases/(default)/documents/"); }

// A template of another document, with the signed-in uid and this document's fields. A
// segment made of several parts is one expression: "{uid}__{key}" -> $(request.auth.uid + '__' + key).
QString otherPath(const QString &pathTemplate, const Context &c) {
  static const QRegularExpression part(QStringLiteral("\\{([^}]+)\\}"));
  QStringList segments;
  for (const QString &segment : pathTemplate.split(QLatin1Char('/'))) {
    QStringList pieces;
    qsizetype at = 0;
    for (auto it = part.globalMatch(segment); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (m.capturedStart() > at) pieces << quoted(segment.mid(at, m.capturedStart() - at));
      pieces << partExpression(m.captured(1), c);
      at = m.capturedEnd();
    }
    if (pieces.isEmpty()) {
      segments << segment;
      continue;
    }
    if (at < segment.size()) pieces << quoted(segment.mid(at));
    segments << QStringLiteral("$(") + pieces.join(QStringLiteral(" + ")) + QLatin1Char(')');
  }
  // The rules of stored files read the default database through the document service.
  const QString root = c.files ? filesDocumentRoot() : QStringLiteral("/databases/$(database)/documents/");
  return root + segments.join(QLatin1Char('/'));
}

// What the template needs before it names a document: somebody signed in for the uid, and a
// value that begins with the prefix a part drops.
QString guardUid(const QString &pathTemplate, const Context &c, const QString &text) {
  static const QRegularExpression prefixed(QStringLiteral("\\{([^}|]+)\\|([^}~]*)~?[^}]*\\}"));
  QStringList guards;
  if (pathTemplate.contains(QStringLiteral("{request.auth.uid}"))) guards << QStringLiteral("request.auth != null");
  static const QRegularExpression suffixed(QStringLiteral("\\{([^}|~]+)(?:\\|[^}~]*)?~([^}]*)\\}"));
  for (auto it = suffixed.globalMatch(pathTemplate); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString name = m.captured(1);
    const QString value = name.startsWith(QStringLiteral("field:")) ? judged(c) + QLatin1Char('.') + name.mid(6) : name;
    guards << QStringLiteral("%1.matches(%2)")
                  .arg(value,
                       quoted(QStringLiteral(".+") + QRegularExpression::escape(m.captured(2)) + QLatin1Char('$')));
  }
  for (auto it = prefixed.globalMatch(pathTemplate); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString name = m.captured(1);
    const QString value = name.startsWith(QStringLiteral("field:")) ? judged(c) + QLatin1Char('.') + name.mid(6) : name;
    if (name.startsWith(QStringLiteral("field:")))
      guards << QStringLiteral("%1.get(%2, null) is string").arg(judged(c), quoted(name.mid(6)));
    guards << QStringLiteral("%1.matches(%2)")
                  .arg(value,
                       quoted(QLatin1Char('^') + QRegularExpression::escape(m.captured(2)) + QStringLiteral(".+")));
  }
  if (guards.isEmpty()) return text;
  return QStringLiteral("(%1 && %2)").arg(guards.join(QStringLiteral(" && ")), text);
}

// A path of the files' rules is read through the document service (which has no batch).
QString existsAt(const QString &path, bool afterBatch) {
  if (path.startsWith(filesDocumentRoot())) return QStringLiteral("firestore.exists(") + path + QLatin1Char(')');
  return (afterBatch ? QStringLiteral("existsAfter(") : QStringLiteral("exists(")) + path + QLatin1Char(')');
}

QString dataAt(const QString &path, bool afterBatch) {
  if (path.startsWith(filesDocumentRoot())) return QStringLiteral("firestore.get(") + path + QStringLiteral(").data");
  return (afterBatch ? QStringLiteral("getAfter(") : QStringLiteral("get(")) + path + QStringLiteral(").data");
}

QString orZero(const QString &data, const QString &name) {
  return data + QStringLiteral(".get(") + quoted(name) + QStringLiteral(", 0)");
}

QString render(const RuleCondition &condition, const Context &c);

// The rules cannot loop, so each possible item is written out; the list's length bounds them.
QString itemCountText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (c.op == Op::create || condition.fields().size() != 5) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString mapKey = quoted(names[0]), listKey = quoted(names[1]), count = quoted(names[2]),
                total = quoted(names[3]);
  const QString now = after(c) + QLatin1Char('.') + names[0];
  const QString was = stored(c) + QLatin1Char('.') + names[0];
  const QString newItems = now + QLatin1Char('.') + names[1];
  const QString oldItems = was + QLatin1Char('.') + names[1];
  const QString record = otherPath(condition.binding(), c);
  const QString index = dataAt(record, true) + QLatin1Char('.') + names[4];
  QStringList checks{
      QStringLiteral("%1.get(%2, null) is map").arg(after(c), mapKey),
      QStringLiteral("%1.get(%2, null) is map").arg(stored(c), mapKey),
      QStringLiteral("%1.diff(%2).affectedKeys().hasOnly([%3, %4])").arg(now, was, listKey, total),
      QStringLiteral("%1.get(%2, null) is list").arg(now, listKey),
      QStringLiteral("%1.get(%2, null) is list").arg(was, listKey),
      QStringLiteral("%1.size() == %2.size()").arg(newItems, oldItems),
      QStringLiteral("%1.size() <= %2").arg(newItems).arg(condition.step()),
      existsAt(record, true),
      QStringLiteral("%1.get(%2, null) is int").arg(dataAt(record, true), quoted(names[4])),
      QStringLiteral("%1 >= 0 && %1 < %2.size()").arg(index, newItems),
      QStringLiteral("(%1 is int && %2 is int && %1 - %2 == 1)").arg(orZero(now, names[3]), orZero(was, names[3]))};
  for (qint64 i = 0; i < condition.step(); ++i) {
    const QString n = QStringLiteral("%1[%2]").arg(newItems).arg(i);
    const QString o = QStringLiteral("%1[%2]").arg(oldItems).arg(i);
    const QString item =
        QStringLiteral(
            "(%1 is map && %2 is map && %1.diff(%2).affectedKeys().hasOnly([%3]) && %4 is int && %5 is int && %4 - %5 == (%6 == %7 ? 1 : 0))")
            .arg(n, o, count, orZero(n, names[2]), orZero(o, names[2]), index)
            .arg(i);
    checks << QStringLiteral("(%1.size() <= %2 || %3)").arg(newItems).arg(i).arg(item);
  }
  return QLatin1Char('(') + checks.join(QStringLiteral(" && ")) + QLatin1Char(')');
}

QString zeroCountsText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (condition.fields().size() != 4) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString map = after(c) + QLatin1Char('.') + names[0];
  const QString items = QStringLiteral("%1.get(%2, [])").arg(map, quoted(names[1]));
  const QString total = orZero(map, names[3]);
  QStringList checks{QStringLiteral("%1 is map").arg(map), QStringLiteral("(%1 is int && %1 == 0)").arg(total),
                     QStringLiteral("%1 is list").arg(items),
                     QStringLiteral("%1.size() <= %2").arg(items).arg(condition.step())};
  for (qint64 i = 0; i < condition.step(); ++i) {
    const QString item = QStringLiteral("%1[%2]").arg(items).arg(i);
    const QString count = orZero(item, names[2]);
    checks << QStringLiteral("(%1.size() <= %2 || (%3 is map && %4 is int && %4 == 0))")
                  .arg(items)
                  .arg(i)
                  .arg(item, count);
  }
  return QStringLiteral("(!(%1 in %2) || %3 == null || (%4))")
      .arg(quoted(names[0]), after(c), map, checks.join(QStringLiteral(" && ")));
}

// Each possible item's count written out against its stored one, the lists' lengths equal.
QString keptCountsText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (c.op == Op::create || condition.fields().size() != 4) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString now = after(c) + QLatin1Char('.') + names[0];
  const QString was = stored(c) + QLatin1Char('.') + names[0];
  const QString newItems = now + QLatin1Char('.') + names[1];
  const QString oldItems = was + QLatin1Char('.') + names[1];
  QStringList checks{QStringLiteral("%1.get(%2, null) is map").arg(after(c), quoted(names[0])),
                     QStringLiteral("%1.get(%2, null) is map").arg(stored(c), quoted(names[0])),
                     QStringLiteral("%1.get(%2, null) is list").arg(now, quoted(names[1])),
                     QStringLiteral("%1.get(%2, null) is list").arg(was, quoted(names[1])),
                     QStringLiteral("%1.size() == %2.size()").arg(newItems, oldItems),
                     QStringLiteral("%1.size() <= %2").arg(newItems).arg(condition.step()),
                     QStringLiteral("(%1 is int && %1 == %2)").arg(orZero(now, names[3]), orZero(was, names[3]))};
  for (qint64 i = 0; i < condition.step(); ++i) {
    const QString n = QStringLiteral("%1[%2]").arg(newItems).arg(i);
    const QString o = QStringLiteral("%1[%2]").arg(oldItems).arg(i);
    checks << QStringLiteral("(%1.size() <= %2 || (%3 is map && %4 is map && %5 is int && %5 == %6))")
                  .arg(newItems)
                  .arg(i)
                  .arg(n, o, orZero(n, names[2]), orZero(o, names[2]));
  }
  return QLatin1Char('(') + checks.join(QStringLiteral(" && ")) + QLatin1Char(')');
}

// Each possible text of the list (or value of the map, with its key) checked by its position,
// the length bounding them.
QString textItemsFitText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  const Json &limits = condition.value();
  const bool mapValues = limits.value("of", "") == "mapValues";
  const QString name = condition.fields().value(0);
  const QString held = after(c) + QLatin1Char('.') + name;
  const QString items = mapValues ? held + QStringLiteral(".values()") : held;
  QStringList all{QStringLiteral("%1 is %2").arg(held, mapValues ? QStringLiteral("map") : QStringLiteral("list")),
                  QStringLiteral("%1.size() <= %2").arg(held).arg(condition.upper())};
  for (qint64 i = 0; i < condition.upper(); ++i) {
    const QString text = QStringLiteral("%1[%2]").arg(items).arg(i);
    QString test = QStringLiteral("(%1 is string && %1.size() <= %2)").arg(text).arg(condition.step());
    if (mapValues) {
      const QString key = QStringLiteral("%1.keys()[%2]").arg(held).arg(i);
      test = QStringLiteral("(%1 && %2.size() <= %3)").arg(test, key).arg(limits.value("keyChars", 0));
    }
    all << QStringLiteral("(%1.size() <= %2 || %3)").arg(held).arg(i).arg(test);
  }
  return QStringLiteral("(!(%1 in %2) || %3 == null || (%4))")
      .arg(quoted(name), after(c), held, all.join(QStringLiteral(" && ")));
}

// The list is [prefix + owner] or [prefix + owner, one text of the other prefix and bounded
// size], the owner read from the other document.
QString ownerListText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (condition.fields().size() != 4) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString path = otherPath(condition.binding(), c);
  const QString owner = QStringLiteral("%1.get(%2, null)").arg(dataAt(path, false), quoted(names[1]));
  const QString items = after(c) + QLatin1Char('.') + names[0];
  const QString other = items + QStringLiteral("[1]");
  const QString head = quoted(names[3]);
  const QStringList checks{
      existsAt(path, false),
      QStringLiteral("%1 is string").arg(owner),
      QStringLiteral("%1.get(%2, null) is list").arg(after(c), quoted(names[0])),
      QStringLiteral("(%1.size() == 1 || %1.size() == 2)").arg(items),
      QStringLiteral("%1[0] == %2 + %3").arg(items, quoted(names[2]), owner),
      QStringLiteral(
          "(%1.size() == 1 || (%2 is string && %2.size() <= %3 && %2.size() >= %4.size() && %2[0:%4.size()] == %4))")
          .arg(items, other)
          .arg(condition.step())
          .arg(head)};
  return guardUid(condition.binding(), c, QLatin1Char('(') + checks.join(QStringLiteral(" && ")) + QLatin1Char(')'));
}

// The texts of a map, or of each possible item of its list (written out, as the rules cannot
// loop; the list's length bounds them).
QString itemTextsText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (condition.fields().size() != 3) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString map = after(c) + QLatin1Char('.') + names[0];
  const auto textFits = [&](const QString &holder) {
    const QString text = holder + QLatin1Char('.') + names[2];
    return QStringLiteral("(!(%1 in %2) || (%3 is string && %3.size() <= %4))")
        .arg(quoted(names[2]), holder, text)
        .arg(condition.step());
  };
  QStringList checks{QStringLiteral("%1 is map").arg(map)};
  if (names[1].isEmpty()) {
    checks << textFits(map);
  } else {
    const QString items = QStringLiteral("%1.get(%2, [])").arg(map, quoted(names[1]));
    checks << QStringLiteral("%1 is list").arg(items)
           << QStringLiteral("%1.size() <= %2").arg(items).arg(condition.upper());
    for (qint64 i = 0; i < condition.upper(); ++i) {
      const QString item = QStringLiteral("%1[%2]").arg(items).arg(i);
      checks << QStringLiteral("(%1.size() <= %2 || (%3 is map && %4))").arg(items).arg(i).arg(item, textFits(item));
    }
  }
  return QStringLiteral("(!(%1 in %2) || %3 == null || (%4))")
      .arg(quoted(names[0]), after(c), map, checks.join(QStringLiteral(" && ")));
}

// Each possible item of the list (or of the map's values) checked by its position through one
// function, the list's length bounding them.
QString itemsFitText(const RuleCondition &condition, const Context &c) {
  if (!c.writes() || !c.functions) return c.writes() ? QStringLiteral("false") : QStringLiteral("true");
  const Json &limits = condition.value();
  QStringList checks{QStringLiteral("item is map")};
  for (auto it = limits["texts"].begin(); it != limits["texts"].end(); ++it) {
    const QString key = json::toQ(it.key());
    checks << QStringLiteral("(!(%1 in item) || (item.%2 is string && item.%2.size() <= %3))")
                  .arg(quoted(key), key)
                  .arg(it->get<qint64>());
  }
  for (auto it = limits["textLists"].begin(); it != limits["textLists"].end(); ++it) {
    const QString key = json::toQ(it.key());
    checks << QStringLiteral(
                  "(!(%1 in item) || (item.%2 is list && item.%2.size() <= %3 && item.%2.join('').size() <= %4))")
                  .arg(quoted(key), key)
                  .arg((*it)[0].get<qint64>())
                  .arg((*it)[1].get<qint64>());
  }
  const QString function = c.functions->nameOf(checks.join(QStringLiteral(" && ")));
  const QString field = after(c) + QLatin1Char('.') + condition.fields().value(0);
  const bool mapValues = limits.value("of", "") == "mapValues";
  const QString items = mapValues ? field + QStringLiteral(".values()") : field;
  QStringList all{QStringLiteral("%1 is %2").arg(field, mapValues ? QStringLiteral("map") : QStringLiteral("list")),
                  QStringLiteral("%1.size() <= %2").arg(items).arg(condition.step())};
  for (qint64 i = 0; i < condition.step(); ++i)
    all << QStringLiteral("(%1.size() <= %2 || %3(%1[%2]))").arg(items).arg(i).arg(function);
  return QStringLiteral("(!(%1 in %2) || %3 == null || (%4))")
      .arg(quoted(condition.fields().value(0)), after(c), field, all.join(QStringLiteral(" && ")));
}

QString joined(const std::vector<RuleCondition> &parts, const Context &c, const char *op, const char *empty) {
  if (parts.empty()) return QString::fromLatin1(empty);
  QStringList texts;
  for (const RuleCondition &part : parts) texts << render(part, c);
  return QLatin1Char('(') + texts.join(QLatin1Char(' ') + QString::fromLatin1(op) + QLatin1Char(' ')) +
         QLatin1Char(')');
}

QString render(const RuleCondition &condition, const Context &c) {
  const QString signedIn = QStringLiteral("request.auth != null");
  const QString first = condition.fields().value(0);
  switch (condition.kind()) {
    case Kind::always:
      return QStringLiteral("true");
    case Kind::signedIn:
      return signedIn;
    case Kind::notAnonymous:
      return QStringLiteral("(%1 && request.auth.token.firebase.sign_in_provider != 'anonymous')").arg(signedIn);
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
      checks << QStringLiteral("%1 == %2")
                    .arg(condition.binding(),
                         pieces.isEmpty() ? QStringLiteral("''") : pieces.join(QStringLiteral(" + ")));
      return QLatin1Char('(') + checks.join(QStringLiteral(" && ")) + QLatin1Char(')');
    }
    case Kind::fieldsUnchanged:
      if (!c.writes()) return QStringLiteral("true");
      if (c.op == Op::create) return QStringLiteral("!%1.keys().hasAny(%2)").arg(after(c), list(condition.fields()));
      return QStringLiteral("!%1.diff(%2).affectedKeys().hasAny(%3)")
          .arg(after(c), stored(c), list(condition.fields()));
    case Kind::fieldsAbsent:
      if (!c.writes()) return QStringLiteral("true");
      return QStringLiteral("!%1.keys().hasAny(%2)").arg(after(c), list(condition.fields()));
    case Kind::storedListHoldsUid:
      if (c.op == Op::create) return QStringLiteral("false");
      if (c.lists()) {
        return QStringLiteral("(%1 && (%2 + request.auth.uid) in %3)")
            .arg(signedIn, quoted(condition.binding()), field(stored(c), c, first));
      }
      return QStringLiteral("(%1 && %2.get(%3, null) is list && (%4 + request.auth.uid) in %2.get(%3, []))")
          .arg(signedIn, stored(c), quoted(first), quoted(condition.binding()));
    case Kind::fieldEquals:
      if (c.lists()) return QStringLiteral("%1 == %2").arg(field(stored(c), c, first), literal(condition.value()));
      return QStringLiteral("(%1 && %2 == %3)")
          .arg(has(judged(c), c, first), field(judged(c), c, first), literal(condition.value()));
    case Kind::fieldIsUid: {
      const QString uid = condition.binding().isEmpty()
                              ? QStringLiteral("request.auth.uid")
                              : quoted(condition.binding()) + QStringLiteral(" + request.auth.uid");
      if (c.lists()) return QStringLiteral("(%1 && %2 == %3)").arg(signedIn, field(stored(c), c, first), uid);
      return QStringLiteral("(%1 && %2 && %3 == %4)")
          .arg(signedIn, has(judged(c), c, first), field(judged(c), c, first), uid);
    }
    case Kind::fieldHasPrefix:
      if (c.lists()) {
        return QStringLiteral("%1.matches(%2)")
            .arg(field(stored(c), c, first),
                 quoted(QLatin1Char('^') + QRegularExpression::escape(condition.binding()) + QStringLiteral(".*")));
      }
      return QStringLiteral("(%1 && %2 is string && %2.matches(%3))")
          .arg(has(judged(c), c, first), field(judged(c), c, first),
               quoted(QLatin1Char('^') + QRegularExpression::escape(condition.binding()) + QStringLiteral(".*")));
    case Kind::fieldIsBinding:
      if (c.lists()) return QStringLiteral("%1 == %2").arg(field(stored(c), c, first), condition.binding());
      return QStringLiteral("(%1 && %2 == %3)")
          .arg(has(judged(c), c, first), field(judged(c), c, first), condition.binding());
    case Kind::storedDocumentFieldEquals: {
      const QString path = documentPath(condition.binding());
      return QStringLiteral("(exists(%1) && get(%1).data.get(%2, %3) == %4)")
          .arg(path, quoted(first), literal(condition.whenMissing()), literal(condition.value()));
    }
    case Kind::onlyFieldsChange:
      if (!c.writes()) return QStringLiteral("true");
      if (c.op == Op::create) return QStringLiteral("%1.keys().hasOnly(%2)").arg(after(c), list(condition.fields()));
      return QStringLiteral("%1.diff(%2).affectedKeys().hasOnly(%3)")
          .arg(after(c), stored(c), list(condition.fields()));
    case Kind::onlyMapFieldsChange: {
      if (!c.writes()) return QStringLiteral("true");
      const QString map = quoted(condition.binding());
      if (c.op == Op::create) {
        return QStringLiteral("(%1.keys().hasOnly([%2]) && %1.get(%2, {}).keys().hasOnly(%3))")
            .arg(after(c), map, list(condition.fields()));
      }
      return QStringLiteral(
                 "(%1.diff(%2).affectedKeys().hasOnly([%3]) && %1.get(%3, {}).diff(%2.get(%3, {})).affectedKeys().hasOnly(%4))")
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
      return QStringLiteral("(%1 && exists(%2) && get(%2).data.get(%3, null) == request.auth.uid)")
          .arg(signedIn, path, quoted(first));
    }
    case Kind::keysOnly:
      if (!c.writes()) return QStringLiteral("true");
      if (c.files) {
        return QStringLiteral("(request.resource.metadata == null || request.resource.metadata.keys().hasOnly(%1))")
            .arg(list(condition.fields()));
      }
      return QStringLiteral("%1.keys().hasOnly(%2)").arg(after(c), list(condition.fields()));
    case Kind::textAtMost: {
      if (!c.writes()) return QStringLiteral("true");
      const QString value = field(after(c), c, first);
      return absentOr(after(c), c, first,
                      QStringLiteral("%1 is string && %1.size() <= %2").arg(value).arg(condition.step()));
    }
    case Kind::numberInRange: {
      const QString value = field(judged(c), c, first);
      const QString test = QStringLiteral("%1 is number && %1 >= %2 && %1 <= %3")
                               .arg(value, QString::number(condition.step()), QString::number(condition.upper()));
      if (condition.absentAllowed()) return absentOr(judged(c), c, first, test);
      return QStringLiteral("(%1 && %2)").arg(has(judged(c), c, first), test);
    }
    case Kind::numberAtMostField: {
      if (!c.writes()) return QStringLiteral("true");
      const QString value = field(after(c), c, first), other = field(after(c), c, condition.fields().value(1));
      return QStringLiteral("(%1 && %2 && %3 is number && %4 is number && %3 <= %4)")
          .arg(has(after(c), c, first), has(after(c), c, condition.fields().value(1)), value, other);
    }
    case Kind::bindingMatches:
      return QStringLiteral("%1.matches(%2)").arg(condition.binding(), quoted(condition.pattern()));
    case Kind::allOf:
      return joined(condition.parts(), c, "&&", "true");
    case Kind::anyOf:
      return joined(condition.parts(), c, "||", "false");
    case Kind::fieldMovesBy: {
      if (!c.writes()) return QStringLiteral("true");
      const QString now = orZero(after(c), first);
      const QString before = c.op == Op::create ? QStringLiteral("0") : orZero(stored(c), first);
      return QStringLiteral("(%1 is int && %2 is int && %1 - %2 == %3)")
          .arg(now, before, QString::number(condition.step()));
    }
    case Kind::shareAndSum: {
      if (!c.writes()) return QStringLiteral("true");
      const QString base = field(after(c), c, condition.fields().value(0));
      const QString share = field(after(c), c, condition.fields().value(1));
      const QString sum = field(after(c), c, condition.fields().value(2));
      const QString percent = QString::number(condition.step());
      return QStringLiteral(
                 "(%1 is int && %2 is int && %3 is int && %1 >= 0 && %1 <= %4 && "
                 "%2 == (%1 < 1 ? 0 : (%1 * %5 + 50) / 100) && %3 == %1 + %2)")
          .arg(base, share, sum, QString::number(condition.upper()), percent);
    }
    case Kind::documentExists:
      return guardUid(condition.binding(), c, existsAt(otherPath(condition.binding(), c), condition.afterBatch()));
    case Kind::documentFieldIs: {
      const QString path = otherPath(condition.binding(), c);
      const QString held = QStringLiteral("%1.get(%2, %3) == %4")
                               .arg(dataAt(path, condition.afterBatch()), quoted(first),
                                    literal(condition.whenMissing()), literal(condition.value()));
      const QString exists = existsAt(path, condition.afterBatch());
      const QString text = condition.whenMissing() == condition.value()
                               ? QStringLiteral("(!%1 || %2)").arg(exists, held)
                               : QStringLiteral("(%1 && %2)").arg(exists, held);
      return guardUid(condition.binding(), c, text);
    }
    case Kind::documentFieldMovesBy: {
      const QString path = otherPath(condition.binding(), c);
      const QString now =
          QStringLiteral("(%1 ? %2.get(%3, 0) : 0)").arg(existsAt(path, true), dataAt(path, true), quoted(first));
      const QString before =
          QStringLiteral("(%1 ? %2.get(%3, 0) : 0)").arg(existsAt(path, false), dataAt(path, false), quoted(first));
      return guardUid(condition.binding(), c,
                      QStringLiteral("(%1 is int && %2 is int && %1 - %2 == %3)")
                          .arg(now, before, QString::number(condition.step())));
    }
    case Kind::documentFieldIsUid: {
      const QString path = otherPath(condition.binding(), c);
      return guardUid(condition.binding(), c,
                      QStringLiteral("(%1 && %2 && %3.get(%4, null) == request.auth.uid)")
                          .arg(signedIn, existsAt(path, condition.afterBatch()), dataAt(path, condition.afterBatch()),
                               quoted(first)));
    }
    case Kind::documentFieldIsBinding: {
      const QString path = otherPath(condition.binding(), c);
      return guardUid(condition.binding(), c,
                      QStringLiteral("(%1 && %2.get(%3, null) == %4)")
                          .arg(existsAt(path, condition.afterBatch()), dataAt(path, condition.afterBatch()),
                               quoted(first), condition.fields().value(1)));
    }
    case Kind::isNot:
      return condition.parts().empty() ? QStringLiteral("false")
                                       : QStringLiteral("!") + render(condition.parts().front(), c);
    case Kind::itemCountMovesByOne:
      return itemCountText(condition, c);
    case Kind::itemCountsAreZero:
      return zeroCountsText(condition, c);
    case Kind::itemTextsAtMost:
      return itemTextsText(condition, c);
    case Kind::itemsFit:
      return itemsFitText(condition, c);
    case Kind::itemCountsKept:
      return keptCountsText(condition, c);
    case Kind::textItemsFit:
      return textItemsFitText(condition, c);
    case Kind::idBeginsWithUid: {
      const QString head = QStringLiteral("request.auth.uid + %1").arg(quoted(condition.pattern()));
      return QStringLiteral("(%1 && %2.size() >= (%3).size() && %2[0:(%3).size()] == %3)")
          .arg(signedIn, condition.binding(), head);
    }
    case Kind::listNamesOnlyOwnerOf:
      return ownerListText(condition, c);
    case Kind::listHoldsAtLeast: {
      if (!c.writes()) return QStringLiteral("true");
      const QString items = field(after(c), c, first);
      return QStringLiteral("(%1.get(%2, null) is list && %3.size() >= %4)")
          .arg(after(c), quoted(first), items)
          .arg(condition.step());
    }
    case Kind::fieldEqualsDocumentField: {
      const QString path = otherPath(condition.binding(), c);
      const QString other = QStringLiteral("%1.get(%2, null)")
                                .arg(dataAt(path, condition.afterBatch()), quoted(condition.fields().value(1)));
      return guardUid(condition.binding(), c,
                      QStringLiteral("(%1 && %2 && %3 == %4)")
                          .arg(existsAt(path, condition.afterBatch()), has(judged(c), c, first),
                               field(judged(c), c, first), other));
    }
    case Kind::fieldIsRequestTime:
      if (!c.writes()) return QStringLiteral("true");
      return QStringLiteral("(%1 && %2 == request.time)").arg(has(after(c), c, first), field(after(c), c, first));
    case Kind::listGainsOnlyUid: {
      if (!c.writes()) return QStringLiteral("true");
      const QString now = QStringLiteral("%1.get(%2, [])").arg(after(c), quoted(first));
      const QString was =
          c.op == Op::create ? QStringLiteral("[]") : QStringLiteral("%1.get(%2, [])").arg(stored(c), quoted(first));
      return QStringLiteral(
                 "(%1 && %2 is list && %3 is list && %2.toSet().size() == %2.size() && %2.toSet().hasAll(%3) && "
                 "%2.toSet().difference(%3.toSet()).hasOnly([request.auth.uid]))")
          .arg(signedIn, now, was);
    }
  }
  return QStringLiteral("false");
}

const char *opName(Op op) {
  switch (op) {
    case Op::get:
      return "get";
    case Op::list:
      return "list";
    case Op::create:
      return "create";
    case Op::update:
      return "update";
    case Op::remove:
      return "delete";
  }
  return "get";
}

QString blocks(const CloudRuleSet &rules, RuleRequest::Resource resource, const QString &indent, Functions *functions) {
  QString out;
  const bool files = resource == RuleRequest::Resource::file;
  for (const CloudAccessRule &rule : rules.rules()) {
    if (rule.resource() != resource) continue;
    out += indent + QStringLiteral("match /") + rule.pattern() + QStringLiteral(" {\n");
    if (rule.missLimit()) {
      out += indent +
             QStringLiteral(
                 "  // The app also slows down reads of missing ids here (%1 per %2 s per caller) on one machine;\n"
                 "%3  // the service has no such counter, so keep these ids long and random.\n")
                 .arg(rule.missLimit()->misses)
                 .arg(rule.missLimit()->windowMs / 1000)
                 .arg(indent);
    }
    for (Op op : {Op::get, Op::list, Op::create, Op::update, Op::remove}) {
      QStringList alternatives;
      for (const auto &[grantOp, condition] : rule.grants()) {
        if (grantOp == op) alternatives << render(condition, Context{op, files, functions});
      }
      if (alternatives.isEmpty()) continue;
      out += indent + QStringLiteral("  allow %1: if %2;\n")
                          .arg(QString::fromLatin1(opName(op)), alternatives.join(QStringLiteral(" || ")));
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
  Functions functions;
  const QString matches = blocks(rules, RuleRequest::Resource::document, QStringLiteral("    "), &functions);
  return QString::fromLatin1(kHeader) +
         QStringLiteral("service cloud.firestore {\n  match /databases/{database}/documents {\n") +
         functions.text(QStringLiteral("    ")) + matches + QStringLiteral("  }\n}\n");
}

QString storageRules(const CloudRuleSet &rules) {
  Functions functions;
  const QString matches = blocks(rules, RuleRequest::Resource::file, QStringLiteral("    "), &functions);
  return QString::fromLatin1(kHeader) + QStringLiteral("service firebase.storage {\n  match /b/{bucket}/o {\n") +
         functions.text(QStringLiteral("    ")) + matches + QStringLiteral("  }\n}\n");
}

}  // namespace security_rules
