#include "platform/cloud/security_rules_text.h"

#include <QRegularExpression>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/rules_name_form.h"
#include "platform/cloud/security_rules_sharing.h"

namespace security_rules {

namespace {

using Op = RuleRequest::Operation;
using Kind = RuleCondition::Kind;

// Functions the rules call, named by their text: each distinct function is written once, at the
// top of the rules, so a check repeated for every position of a list stays small, and its
// bindings evaluate a value once for all the checks that use it.
struct Functions {
  std::vector<WrittenFunction> written;
  // The name of the function with these parameters, bindings and body.
  QString nameOf(const QString &stem, const QStringList &parameters, const QString &body,
                 const QStringList &bindings = {}) {
    for (const WrittenFunction &function : written)
      if (function.parameters == parameters && function.body == body && function.bindings == bindings)
        return function.name;
    written.push_back({stem + QString::number(written.size() + 1), parameters, body, bindings});
    return written.back().name;
  }
  QString text(const QString &indent) const {
    QString out;
    for (const WrittenFunction &function : written) {
      out += indent +
             QStringLiteral("function %1(%2) {\n").arg(function.name, function.parameters.join(QStringLiteral(", ")));
      for (const QString &binding : function.bindings) out += indent + QStringLiteral("  let %1;\n").arg(binding);
      out += indent + QStringLiteral("  return %1;\n").arg(function.body) + indent + QStringLiteral("}\n");
    }
    return out;
  }
};

// The longest text a pattern counts: the rules' regular expressions repeat at most 1,000 times.
constexpr qint64 kMatchedTextMaxChars = 1000;

// A text of at most this many characters (code points), as one test: a pattern where it can
// count them, else a type test and the size. Anything but a text fails.
QString textFits(const QString &value, qint64 characters) {
  if (characters <= kMatchedTextMaxChars) return QStringLiteral("%1.matches('(?s).{0,%2}')").arg(value).arg(characters);
  return QStringLiteral("(%1 is string && %1.size() <= %2)").arg(value).arg(characters);
}

// Where the condition of one operation reads its data from.
struct Context {
  Op op;
  bool files;
  Functions *functions = nullptr;
  QString pattern;  // of the match block
  bool writes() const { return op == Op::create || op == Op::update; }
  // A condition on the stored form of the very document the request is about reads it as the
  // service hands it over (resource), which costs no read of another document. A query's
  // resource is each listed document instead, so a list keeps the read.
  bool isOwnDocument(const QString &pathTemplate) const { return pathTemplate == pattern && op != Op::list && !files; }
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

// The name form of a text (rules_name_form.h) as one function of the rules: lower case, then
// each replacement in turn.
QString nameFormOf(const QString &value, const Context &c) {
  QString body = QStringLiteral("t.lower()");
  for (const rules_name_form::Step &step : rules_name_form::steps())
    body += QStringLiteral(".replace(%1, %2)").arg(quoted(step.pattern), quoted(step.replacement));
  if (!c.functions) return QString(body).replace(QStringLiteral("t.lower()"), value + QStringLiteral(".lower()"));
  return c.functions->nameOf(QStringLiteral("nameForm"), {QStringLiteral("t")}, body) + QLatin1Char('(') + value +
         QLatin1Char(')');
}

// A part of a template as an expression: a binding of the pattern, request.auth.uid,
// "field:name" (this document's field) or "form:name" (its name form); "|prefix" takes the
// value's rest after the prefix, "~suffix" the value without its end.
QString partExpression(const QString &whole, const Context &c) {
  if (whole.endsWith(QLatin1String("@shard"))) {
    // The change-mark shard the id chooses (change_marks::shardId), as one function of the file.
    QString choice = quoted(QStringLiteral("s%1").arg(change_marks::kShardClasses.size()));
    for (qsizetype i = change_marks::kShardClasses.size() - 1; i >= 0; --i) {
      choice = QStringLiteral("(id.matches(%1) ? %2 : %3)")
                   .arg(quoted(QStringLiteral("(?s).*") + change_marks::kShardClasses[i]),
                        quoted(QStringLiteral("s%1").arg(i)), choice);
    }
    return c.functions->nameOf(QStringLiteral("markShard"), {QStringLiteral("id")}, choice) + QLatin1Char('(') +
           whole.chopped(6) + QLatin1Char(')');
  }
  const qsizetype tilde = whole.indexOf(QLatin1Char('~'));
  const qsizetype suffixLength = tilde < 0 ? 0 : whole.size() - tilde - 1;
  const QString part = tilde < 0 ? whole : whole.left(tilde);
  const qsizetype bar = part.indexOf(QLatin1Char('|'));
  const QString name = bar < 0 ? part : part.left(bar);
  QString value = name.startsWith(QStringLiteral("field:"))  ? judged(c) + QLatin1Char('.') + name.mid(6)
                  : name.startsWith(QStringLiteral("form:")) ? nameFormOf(judged(c) + QLatin1Char('.') + name.mid(5), c)
                                                             : name;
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
  static const QRegularExpression formed(QStringLiteral("\\{form:([^}|~]+)"));
  for (auto it = formed.globalMatch(pathTemplate); it.hasNext();)
    guards << QStringLiteral("%1.get(%2, null) is string").arg(judged(c), quoted(it.next().captured(1)));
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

// A whole number field of a map (missing counts 0), bound once in a function.
QString countBinding(const QString &name, const QString &map, const QString &key) {
  return QStringLiteral("%1 = %2.get(%3, 0)").arg(name, map, quoted(key));
}

// The rules cannot loop, so each possible item is checked by its position through one function,
// the list's length bounding them; the voted option's index is read once and handed in.
QString itemCountText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (c.op == Op::create || condition.fields().size() != 5 || !c.functions) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString count = quoted(names[2]);
  const QString step = c.functions->nameOf(
      QStringLiteral("countStep"), {QStringLiteral("now"), QStringLiteral("was"), QStringLiteral("moved")},
      QStringLiteral(
          "now is map && was is map && now.diff(was).affectedKeys().hasOnly([%1]) && a is int && b is int && "
          "a - b == moved")
          .arg(count),
      {countBinding(QStringLiteral("a"), QStringLiteral("now"), names[2]),
       countBinding(QStringLiteral("b"), QStringLiteral("was"), names[2])});
  QStringList checks{
      QStringLiteral("now is map && was is map"),
      QStringLiteral("now.diff(was).affectedKeys().hasOnly([%1, %2])").arg(quoted(names[1]), quoted(names[3])),
      QStringLiteral("items is list && before is list && n == before.size() && n <= %1").arg(condition.step()),
      QStringLiteral("index is int && index >= 0 && index < n"),
      QStringLiteral("total is int && totalBefore is int && total - totalBefore == 1")};
  for (qint64 i = 0; i < condition.step(); ++i)
    checks << QStringLiteral("(n <= %1 || %2(items[%1], before[%1], index == %1 ? 1 : 0))").arg(i).arg(step);
  const QString function = c.functions->nameOf(
      QStringLiteral("countMoves"), {QStringLiteral("now"), QStringLiteral("was"), QStringLiteral("index")},
      checks.join(QStringLiteral(" && ")),
      {QStringLiteral("items = now.get(%1, null)").arg(quoted(names[1])),
       QStringLiteral("before = was.get(%1, null)").arg(quoted(names[1])), QStringLiteral("n = items.size()"),
       countBinding(QStringLiteral("total"), QStringLiteral("now"), names[3]),
       countBinding(QStringLiteral("totalBefore"), QStringLiteral("was"), names[3])});
  const QString record = otherPath(condition.binding(), c);
  const QString index = QStringLiteral("%1.get(%2, null)").arg(dataAt(record, true), quoted(names[4]));
  return QStringLiteral("(%1 && %2(%3.get(%4, null), %5.get(%4, null), %6))")
      .arg(existsAt(record, true), function, after(c), quoted(names[0]), stored(c), index);
}

QString zeroCountsText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (condition.fields().size() != 4 || !c.functions) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString zero = c.functions->nameOf(QStringLiteral("countIsZero"), {QStringLiteral("item")},
                                           QStringLiteral("item is map && v is int && v == 0"),
                                           {countBinding(QStringLiteral("v"), QStringLiteral("item"), names[2])});
  QStringList checks{QStringLiteral("total is int && total == 0"),
                     QStringLiteral("items is list && n <= %1").arg(condition.step())};
  for (qint64 i = 0; i < condition.step(); ++i) checks << QStringLiteral("(n <= %1 || %2(items[%1]))").arg(i).arg(zero);
  const QString function = c.functions->nameOf(
      QStringLiteral("countsAreZero"), {QStringLiteral("m")}, checks.join(QStringLiteral(" && ")),
      {QStringLiteral("items = m.get(%1, [])").arg(quoted(names[1])), QStringLiteral("n = items.size()"),
       countBinding(QStringLiteral("total"), QStringLiteral("m"), names[3])});
  const QString map = after(c) + QLatin1Char('.') + names[0];
  return QStringLiteral("(!(%1 in %2) || %3 == null || (%3 is map && %4(%3)))")
      .arg(quoted(names[0]), after(c), map, function);
}

// Each possible item's count against its stored one, the lists' lengths equal.
QString keptCountsText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (c.op == Op::create || condition.fields().size() != 4 || !c.functions) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString same = c.functions->nameOf(QStringLiteral("countKept"), {QStringLiteral("now"), QStringLiteral("was")},
                                           QStringLiteral("now is map && was is map && a is int && a == b"),
                                           {countBinding(QStringLiteral("a"), QStringLiteral("now"), names[2]),
                                            countBinding(QStringLiteral("b"), QStringLiteral("was"), names[2])});
  QStringList checks{
      QStringLiteral("now is map && was is map"),
      QStringLiteral("items is list && before is list && n == before.size() && n <= %1").arg(condition.step()),
      QStringLiteral("total is int && total == totalBefore")};
  for (qint64 i = 0; i < condition.step(); ++i)
    checks << QStringLiteral("(n <= %1 || %2(items[%1], before[%1]))").arg(i).arg(same);
  const QString function = c.functions->nameOf(
      QStringLiteral("countsKept"), {QStringLiteral("now"), QStringLiteral("was")}, checks.join(QStringLiteral(" && ")),
      {QStringLiteral("items = now.get(%1, null)").arg(quoted(names[1])),
       QStringLiteral("before = was.get(%1, null)").arg(quoted(names[1])), QStringLiteral("n = items.size()"),
       countBinding(QStringLiteral("total"), QStringLiteral("now"), names[3]),
       countBinding(QStringLiteral("totalBefore"), QStringLiteral("was"), names[3])});
  return QStringLiteral("%1(%2.get(%3, null), %4.get(%3, null))").arg(function, after(c), quoted(names[0]), stored(c));
}

// Each possible text of the list (or value of the map, with its key) checked by its position
// through one function, the length bounding them.
QString textItemsFitText(const RuleCondition &condition, const Context &c) {
  if (!c.writes() || !c.functions) return c.writes() ? QStringLiteral("false") : QStringLiteral("true");
  const Json &limits = condition.value();
  const bool mapValues = limits.value("of", "") == "mapValues";
  const QString name = condition.fields().value(0);
  const QString held = after(c) + QLatin1Char('.') + name;
  QStringList positions{QStringLiteral("n <= %1").arg(condition.upper())};
  for (qint64 i = 0; i < condition.upper(); ++i) {
    QString test = textFits(QStringLiteral("texts[%1]").arg(i), condition.step());
    if (mapValues)
      test += QStringLiteral(" && ") + textFits(QStringLiteral("keys[%1]").arg(i), limits.value("keyChars", 0));
    positions << QStringLiteral("(n <= %1 || (%2))").arg(i).arg(test);
  }
  const QStringList parameters =
      mapValues ? QStringList{QStringLiteral("texts"), QStringLiteral("keys")} : QStringList{QStringLiteral("texts")};
  const QString function =
      c.functions->nameOf(QStringLiteral("textsFit"), parameters, positions.join(QStringLiteral(" && ")),
                          {QStringLiteral("n = texts.size()")});
  const QString call = mapValues ? QStringLiteral("(%1 is map && %2(%1.values(), %1.keys()))").arg(held, function)
                                 : QStringLiteral("(%1 is list && %2(%1))").arg(held, function);
  return QStringLiteral("(!(%1 in %2) || %3 == null || %4)").arg(quoted(name), after(c), held, call);
}

// The list is [prefix + owner] or [prefix + owner, one text of the other prefix and bounded
// size], the owner read from the other document and handed to one function.
QString ownerListText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (condition.fields().size() != 4 || !c.functions) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const qint64 rest = std::max<qint64>(0, condition.step() - names[3].size());
  const QString other = rest <= kMatchedTextMaxChars
                            ? QStringLiteral("keys[1].matches(%1)")
                                  .arg(quoted(QStringLiteral("(?s)") + QRegularExpression::escape(names[3]) +
                                              QStringLiteral(".{0,%1}").arg(rest)))
                            : QStringLiteral(
                                  "(keys[1] is string && keys[1].size() <= %1 && keys[1].size() >= %2 && "
                                  "keys[1][0:%2] == %3)")
                                  .arg(condition.step())
                                  .arg(names[3].size())
                                  .arg(quoted(names[3]));
  const QString function = c.functions->nameOf(
      QStringLiteral("namesOwner"), {QStringLiteral("keys"), QStringLiteral("owner")},
      QStringLiteral("keys is list && owner is string && (n == 1 || n == 2) && keys[0] == %1 + owner && (n == 1 || %2)")
          .arg(quoted(names[2]), other),
      {QStringLiteral("n = keys.size()")});
  const QString path = otherPath(condition.binding(), c);
  return guardUid(
      condition.binding(), c,
      QStringLiteral("(%1 && %2(%3.get(%4, null), %5.get(%6, null)))")
          .arg(existsAt(path, false), function, after(c), quoted(names[0]), dataAt(path, false), quoted(names[1])));
}

// The texts of a map, or of each possible item of its list, checked by its position through one
// function (the rules cannot loop; the list's length bounds them).
QString itemTextsText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (condition.fields().size() != 3 || !c.functions) return QStringLiteral("false");
  const QStringList &names = condition.fields();
  const QString map = after(c) + QLatin1Char('.') + names[0];
  const QString guard =
      QStringLiteral("(!(%1 in %2) || %3 == null || (%3 is map && %4))").arg(quoted(names[0]), after(c), map);
  if (names[1].isEmpty())
    return guard.arg(textFits(QStringLiteral("%1.get(%2, '')").arg(map, quoted(names[2])), condition.step()));
  const QString item = c.functions->nameOf(
      QStringLiteral("textFits"), {QStringLiteral("item")},
      QStringLiteral("item is map && %1")
          .arg(textFits(QStringLiteral("item.get(%1, '')").arg(quoted(names[2])), condition.step())));
  QStringList checks{QStringLiteral("items is list && n <= %1").arg(condition.upper())};
  for (qint64 i = 0; i < condition.upper(); ++i)
    checks << QStringLiteral("(n <= %1 || %2(items[%1]))").arg(i).arg(item);
  const QString function = c.functions->nameOf(
      QStringLiteral("textsAt"), {QStringLiteral("m")}, checks.join(QStringLiteral(" && ")),
      {QStringLiteral("items = m.get(%1, [])").arg(quoted(names[1])), QStringLiteral("n = items.size()")});
  return guard.arg(QStringLiteral("%1(%2)").arg(function, map));
}

// Each possible item of the list (or of the map's values) checked by its position through one
// function, the list's length bounding them; the item's own function binds each value it tests.
QString itemsFitText(const RuleCondition &condition, const Context &c) {
  if (!c.writes() || !c.functions) return c.writes() ? QStringLiteral("false") : QStringLiteral("true");
  const Json &limits = condition.value();
  QStringList bindings, checks;
  int n = 0;
  for (auto it = limits["texts"].begin(); it != limits["texts"].end(); ++it) {
    const QString value = QStringLiteral("t%1").arg(++n);
    bindings << QStringLiteral("%1 = item.get(%2, '')").arg(value, quoted(json::toQ(it.key())));
    checks << textFits(value, it->get<qint64>());
  }
  for (auto it = limits["textLists"].begin(); it != limits["textLists"].end(); ++it) {
    const QString value = QStringLiteral("t%1").arg(++n);
    bindings << QStringLiteral("%1 = item.get(%2, [])").arg(value, quoted(json::toQ(it.key())));
    checks << QStringLiteral("%1 is list && %1.size() <= %2 && %1.join('').size() <= %3")
                  .arg(value)
                  .arg((*it)[0].get<qint64>())
                  .arg((*it)[1].get<qint64>());
  }
  if (checks.isEmpty()) checks << QStringLiteral("item is map");
  const QString item = c.functions->nameOf(QStringLiteral("itemFits"), {QStringLiteral("item")},
                                           checks.join(QStringLiteral(" && ")), bindings);
  QStringList positions{QStringLiteral("items is list"), QStringLiteral("n <= %1").arg(condition.step())};
  for (qint64 i = 0; i < condition.step(); ++i)
    positions << QStringLiteral("(n <= %1 || %2(items[%1]))").arg(i).arg(item);
  const QString list =
      c.functions->nameOf(QStringLiteral("itemsFit"), {QStringLiteral("items")}, positions.join(QStringLiteral(" && ")),
                          {QStringLiteral("n = items.size()")});
  const QString field = after(c) + QLatin1Char('.') + condition.fields().value(0);
  const bool mapValues = limits.value("of", "") == "mapValues";
  const QString call = mapValues ? QStringLiteral("(%1 is map && %2(%1.values()))").arg(field, list)
                                 : QStringLiteral("%1(%2)").arg(list, field);
  return QStringLiteral("(!(%1 in %2) || %3 == null || %4)")
      .arg(quoted(condition.fields().value(0)), after(c), field, call);
}

// Each possible item of the list names its document, checked by its position as the rules
// cannot loop: each position reads its document once and hands its data (null when missing) to
// one function, and the total is written out as the sum of the positions the list holds.
QString listedDocumentsText(const RuleCondition &condition, const Context &c) {
  if (!c.writes()) return QStringLiteral("true");
  if (!c.functions) return QStringLiteral("false");
  const Json &listed = condition.value();
  const QString list = after(c) + QLatin1Char('.') + json::toQ(listed.value("list", std::string()));
  const qint64 most = listed.value("most", 0);
  QString pathTemplate = json::toQ(listed.value("path", std::string()));
  pathTemplate.replace(QStringLiteral("{item}"), QStringLiteral("{listedItem}"));
  const QString path = otherPath(pathTemplate, c);
  const QString summed = json::toQ(listed.value("summed", std::string()));
  QStringList holds{QStringLiteral("listed is string"), QStringLiteral("held != null")};
  QStringList parameters{QStringLiteral("listed"), QStringLiteral("held")};
  for (auto it = listed["are"].begin(); it != listed["are"].end(); ++it)
    holds << QStringLiteral("held.get(%1, null) == %2").arg(quoted(json::toQ(it.key())), literal(*it));
  for (auto it = listed["areBindings"].begin(); it != listed["areBindings"].end(); ++it) {
    const QString binding = json::toQ(it->get<std::string>());
    holds << QStringLiteral("held.get(%1, null) == %2").arg(quoted(json::toQ(it.key())), binding);
    if (!parameters.contains(binding)) parameters << binding;
  }
  if (!summed.isEmpty()) holds << QStringLiteral("held.get(%1, null) is int").arg(quoted(summed));
  const QString function =
      c.functions->nameOf(QStringLiteral("listedHolds"), parameters, holds.join(QStringLiteral(" && ")));
  const QString bindings = QStringList(parameters.mid(2)).join(QStringLiteral(", "));
  QStringList checks{QStringLiteral("%1 is list").arg(list), QStringLiteral("%1.size() >= 1").arg(list),
                     QStringLiteral("%1.size() <= %2").arg(list).arg(most),
                     QStringLiteral("%1.toSet().size() == %1.size()").arg(list)};
  QStringList parts;
  for (qint64 i = 0; i < most; ++i) {
    const QString item = QStringLiteral("%1[%2]").arg(list).arg(i);
    const QString at =
        QString(path).replace(QStringLiteral("$(listedItem)"), QStringLiteral("$(") + item + QLatin1Char(')'));
    const QString data = QStringLiteral("(%1 ? %2 : null)").arg(existsAt(at, true), dataAt(at, true));
    checks << QStringLiteral("(%1.size() <= %2 || %3(%4, %5%6))")
                  .arg(list)
                  .arg(i)
                  .arg(function, item, data, bindings.isEmpty() ? QString() : QStringLiteral(", ") + bindings);
    if (!summed.isEmpty())
      parts << QStringLiteral("(%1.size() > %2 ? %3.get(%4, 0) : 0)")
                   .arg(list)
                   .arg(i)
                   .arg(dataAt(at, true), quoted(summed));
  }
  if (!summed.isEmpty()) {
    const QString total = after(c) + QLatin1Char('.') + json::toQ(listed.value("total", std::string()));
    checks << QStringLiteral("%1 is int").arg(total)
           << QStringLiteral("%1 == %2")
                  .arg(total, parts.isEmpty() ? QStringLiteral("0") : parts.join(QStringLiteral(" + ")));
  }
  return QLatin1Char('(') + checks.join(QStringLiteral(" && ")) + QLatin1Char(')');
}

// Whether brackets outside quoted text balance, none closing before its opening.
bool balanced(const QString &text) {
  int depth = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\'')) {
      for (++i; i < text.size() && text[i] != QLatin1Char('\''); ++i)
        if (text[i] == QLatin1Char('\\')) ++i;
    } else if (c == QLatin1Char('(')) {
      ++depth;
    } else if (c == QLatin1Char(')') && --depth < 0) {
      return false;
    }
  }
  return depth == 0;
}

// Checks of one map field that a write may leave out ("absent, null, or a map whose ..."),
// written as one guard around all their tests: the same answer, with the guard evaluated once.
QStringList mergedMapGuards(const QStringList &texts) {
  static const QRegularExpression guarded(QStringLiteral(
      "^\\(!\\(('[A-Za-z0-9_]+') in ([A-Za-z0-9_.]+)\\) \\|\\| ([A-Za-z0-9_.]+) == null \\|\\| \\(\\3 is map && (.*)\\)\\)$"));
  QStringList out;
  QHash<QString, qsizetype> at;  // the map's text -> its merged guard in out
  QHash<QString, QStringList> tests;
  for (const QString &text : texts) {
    const QRegularExpressionMatch m = guarded.match(text);
    if (!m.hasMatch() || !balanced(m.captured(4)) ||
        m.captured(2) + QLatin1Char('.') + m.captured(1).mid(1).chopped(1) != m.captured(3)) {
      out << text;
      continue;
    }
    const QString map = m.captured(3);
    if (!at.contains(map)) {
      at.insert(map, out.size());
      out << QString();
    }
    tests[map] << m.captured(4);
    out[at[map]] = QStringLiteral("(!(%1 in %2) || %3 == null || (%3 is map && %4))")
                       .arg(m.captured(1), m.captured(2), map, tests[map].join(QStringLiteral(" && ")));
  }
  return out;
}

QString joined(const std::vector<RuleCondition> &parts, const Context &c, const char *op, const char *empty) {
  if (parts.empty()) return QString::fromLatin1(empty);
  QStringList texts;
  for (const RuleCondition &part : parts) texts << render(part, c);
  if (qstrcmp(op, "&&") == 0) texts = mergedMapGuards(texts);
  return QLatin1Char('(') + texts.join(QLatin1Char(' ') + QString::fromLatin1(op) + QLatin1Char(' ')) +
         QLatin1Char(')');
}

QString render(const RuleCondition &condition, const Context &c) {
  QString signedIn = QStringLiteral("request.auth != null");
  const QString first = condition.fields().value(0);
  switch (condition.kind()) {
    case Kind::always:
      return QStringLiteral("true");
    case Kind::signedIn:
      return signedIn;
    case Kind::notAnonymous:
      return QStringLiteral("(%1 && request.auth.token.firebase.sign_in_provider != 'anonymous')").arg(signedIn);
    case Kind::verifiedAddress:
      // An anonymous account's token has no address, so no verified one.
      return QStringLiteral("(%1 && request.auth.token.email_verified == true)").arg(signedIn);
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
      // A missing field reads as null, which no value but null equals.
      if (!c.files && !condition.value().is_null())
        return QStringLiteral("%1.get(%2, null) == %3").arg(judged(c), quoted(first), literal(condition.value()));
      return QStringLiteral("(%1 && %2 == %3)")
          .arg(has(judged(c), c, first), field(judged(c), c, first), literal(condition.value()));
    case Kind::fieldIsUid: {
      const QString uid = condition.binding().isEmpty()
                              ? QStringLiteral("request.auth.uid")
                              : quoted(condition.binding()) + QStringLiteral(" + request.auth.uid");
      if (c.lists()) return QStringLiteral("(%1 && %2 == %3)").arg(signedIn, field(stored(c), c, first), uid);
      // A missing field reads as null, which no account's id equals.
      if (!c.files)
        return QStringLiteral("(%1 && %2.get(%3, null) == %4)").arg(signedIn, judged(c), quoted(first), uid);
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
      if (!c.files) return QStringLiteral("%1.get(%2, null) == %3").arg(judged(c), quoted(first), condition.binding());
      return QStringLiteral("(%1 && %2 == %3)")
          .arg(has(judged(c), c, first), field(judged(c), c, first), condition.binding());
    case Kind::storedDocumentFieldEquals: {
      if (c.isOwnDocument(condition.binding())) {
        return QStringLiteral("(resource != null && resource.data.get(%1, %2) == %3)")
            .arg(quoted(first), literal(condition.whenMissing()), literal(condition.value()));
      }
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
      if (c.isOwnDocument(condition.binding())) {
        return QStringLiteral("(%1 && resource != null && resource.data.get(%2, null) == request.auth.uid)")
            .arg(signedIn, quoted(first));
      }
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
      if (!c.files) return textFits(QStringLiteral("%1.get(%2, '')").arg(after(c), quoted(first)), condition.step());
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
    case Kind::fieldMovesByDocumentField: {
      if (!c.writes()) return QStringLiteral("true");
      const QString path = otherPath(condition.binding(), c);
      const QString step =
          QStringLiteral("%1.get(%2, null)").arg(dataAt(path, true), quoted(condition.fields().value(1)));
      const QString now = orZero(after(c), first);
      const QString before = c.op == Op::create ? QStringLiteral("0") : orZero(stored(c), first);
      return guardUid(condition.binding(), c,
                      QStringLiteral("(%1 && %2 is int && %3 is int && %4 is int && %3 - %4 == %2)")
                          .arg(existsAt(path, true), step, now, before));
    }
    case Kind::documentListHoldsBinding: {
      const QString path = otherPath(condition.binding(), c);
      const QString list = quoted(condition.fields().value(0));
      const QString data = dataAt(path, condition.afterBatch());
      return guardUid(condition.binding(), c,
                      QStringLiteral("(%1 && %2.get(%3, null) is list && %4 in %2.get(%3, []))")
                          .arg(existsAt(path, condition.afterBatch()), data, list, condition.fields().value(1)));
    }
    case Kind::listedDocumentsHold:
      return listedDocumentsText(condition, c);
    case Kind::documentFieldIsRequestTime: {
      if (c.op == Op::get || c.op == Op::list) return QStringLiteral("true");
      const QString path = otherPath(condition.binding(), c);
      return guardUid(condition.binding(), c,
                      QStringLiteral("(%1 && %2.get(%3, null) == request.time)")
                          .arg(existsAt(path, true), dataAt(path, true), quoted(first)));
    }
    case Kind::storedFieldsAbsent:
      if (c.op == Op::create) return QStringLiteral("true");
      return QStringLiteral("(resource == null || !%1.keys().hasAny(%2))").arg(stored(c), list(condition.fields()));
    case Kind::nameFormMatchesNone: {
      if (!c.writes()) return QStringLiteral("true");
      const QString value = field(after(c), c, first);
      return absentOr(after(c), c, first,
                      QStringLiteral("%1 is string && !%2.matches(%3)")
                          .arg(value, nameFormOf(value, c),
                               quoted(QStringLiteral(".*(") + condition.pattern() + QStringLiteral(").*"))));
    }
    case Kind::storedDocumentMissing:
      return QStringLiteral("resource == null");
    case Kind::storedTimeBefore: {
      if (!c.writes()) return QStringLiteral("true");
      if (c.op == Op::create) return QStringLiteral("false");
      const QString began = QStringLiteral("%1.get(%2, null)").arg(stored(c), quoted(first));
      return QStringLiteral("(%1 is timestamp && %1 + duration.value(%2, 's') <= request.time)")
          .arg(began)
          .arg(condition.step());
    }
    case Kind::documentTimeBefore: {
      const QString path = otherPath(condition.binding(), c);
      const QString theirs = QStringLiteral("%1.get(%2, null)").arg(dataAt(path, false), quoted(first));
      const QString own = QStringLiteral("%1.get(%2, null)").arg(stored(c), quoted(condition.fields().value(1)));
      return guardUid(condition.binding(), c,
                      QStringLiteral("(resource != null && %1 && %2 is timestamp && %3 is timestamp && %2 < %3)")
                          .arg(existsAt(path, false), theirs, own));
    }
    case Kind::numberAtMostDocumentField: {
      if (!c.writes()) return QStringLiteral("true");
      const QString path = otherPath(condition.binding(), c);
      const QString bound = QStringLiteral("(%1 ? %2.get(%3, 0) : 0)")
                                .arg(existsAt(path, condition.afterBatch()), dataAt(path, condition.afterBatch()),
                                     quoted(condition.fields().value(1)));
      const QString held = QStringLiteral("%1.get(%2, null)").arg(after(c), quoted(first));
      return guardUid(condition.binding(), c, QStringLiteral("(%1 is int && %2 is int && %1 <= %2)").arg(held, bound));
    }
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

// One match block: its pattern, what it says of slowed-down misses, and its allow lines.
struct Block {
  QString pattern;
  QString note;
  std::vector<size_t> allows;
};

std::vector<Block> blocks(const CloudRuleSet &rules, RuleRequest::Resource resource, Functions *functions,
                          std::vector<WrittenAllow> *allows) {
  std::vector<Block> out;
  const bool files = resource == RuleRequest::Resource::file;
  for (const CloudAccessRule &rule : rules.rules()) {
    if (rule.resource() != resource) continue;
    Block block{rule.pattern(), QString(), {}};
    if (rule.missLimit()) {
      block.note = QStringLiteral(
                       "// The app also slows down reads of missing ids here (%1 per %2 s per caller, %3 for all\n"
                       "// callers together) on one machine; the service has no such counter, so keep these ids\n"
                       "// long and random.")
                       .arg(rule.missLimit()->misses)
                       .arg(rule.missLimit()->windowMs / 1000)
                       .arg(rule.missLimit()->misses * MissLimit::callersPerInstallation);
    }
    for (Op op : {Op::get, Op::list, Op::create, Op::update, Op::remove}) {
      QStringList alternatives;
      for (const auto &[grantOp, condition] : rule.grants()) {
        if (grantOp == op) alternatives << render(condition, Context{op, files, functions, rule.pattern()});
      }
      if (alternatives.isEmpty()) continue;
      QString condition = alternatives.join(QStringLiteral(" || "));
      QStringList required;
      for (const auto &[requiredOp, requirement] : rule.requirements()) {
        if (requiredOp == op) required << render(requirement, Context{op, files, functions, rule.pattern()});
      }
      if (!required.isEmpty()) {
        if (alternatives.size() > 1) condition = QLatin1Char('(') + condition + QLatin1Char(')');
        condition += QStringLiteral(" && ") + required.join(QStringLiteral(" && "));
      }
      block.allows.push_back(allows->size());
      allows->push_back({rule.pattern(), op, condition});
    }
    out.push_back(std::move(block));
  }
  return out;
}

QString blocksText(const std::vector<Block> &blocks, const std::vector<WrittenAllow> &allows, const QString &indent) {
  QString out;
  for (const Block &block : blocks) {
    out += indent + QStringLiteral("match /") + block.pattern + QStringLiteral(" {\n");
    if (!block.note.isEmpty())
      for (const QString &line : block.note.split(QLatin1Char('\n')))
        out += indent + QStringLiteral("  ") + line + QLatin1Char('\n');
    for (size_t i : block.allows)
      out += indent + QStringLiteral("  allow %1: if %2;\n")
                          .arg(QString::fromLatin1(operationName(allows[i].operation)), allows[i].condition);
    out += indent + QStringLiteral("}\n");
  }
  return out;
}

const char *kHeader =
    "// Written from the app's access rules by the security-rules tool; do not edit by hand.\n"
    "// Whatever no rule below names is refused.\n"
    "rules_version = '2';\n";

}  // namespace

namespace {
WrittenRules writeRules(const CloudRuleSet &rules, RuleRequest::Resource resource, const char *service,
                        const char *root) {
  Functions functions;
  WrittenRules written;
  const std::vector<Block> matches = blocks(rules, resource, &functions, &written.allows);
  shareRepeatedChecks(written.allows, functions.written);
  written.text =
      QString::fromLatin1(kHeader) +
      QStringLiteral("service %1 {\n  match %2 {\n").arg(QString::fromLatin1(service), QString::fromLatin1(root)) +
      functions.text(QStringLiteral("    ")) + blocksText(matches, written.allows, QStringLiteral("    ")) +
      QStringLiteral("  }\n}\n");
  written.functions = functions.written;
  return written;
}
}  // namespace

const char *operationName(RuleRequest::Operation op) {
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

WrittenRules writeFirestoreRules(const CloudRuleSet &rules) {
  return writeRules(rules, RuleRequest::Resource::document, "cloud.firestore", "/databases/{database}/documents");
}

WrittenRules writeStorageRules(const CloudRuleSet &rules) {
  return writeRules(rules, RuleRequest::Resource::file, "firebase.storage", "/b/{bucket}/o");
}

QString firestoreRules(const CloudRuleSet &rules) { return writeFirestoreRules(rules).text; }

QString storageRules(const CloudRuleSet &rules) { return writeStorageRules(rules).text; }

}  // namespace security_rules
