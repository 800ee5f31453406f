/*
 * Estimates from the written rules text alone what judging a request or a commit costs:
 * expressions, depth of function calls and reads of other documents. measure() writes both rules
 * texts, costs their functions in written order, scans the allow lines with those costs and adds
 * up the lines that can match the same document. The reads found, each with its reach, then price
 * the commits of the rule set's batches. overLimits(), summary() and table() turn finished figures
 * into text. The scan walks tokens and does not parse fully, so its results depend on how the
 * rules are written.
 */
#include "platform/cloud/security_rules_cost.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/rules_text_scan.h"
#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/security_rules_text.h"

namespace security_rules {

namespace {

using Op = RuleRequest::Operation;

// How a read of another document is shared between the writes of one commit.
enum class Reach {
  // The values run from the most shared to the least, because std::max over them picks the
  // costlier reach. A new value has to take its place in that order.
  caller,   // named through the caller and literals alone: one document for the whole commit
  path,     // through the matched path's outer ids: one per kind of write
  shard,    // through the change-mark shard the write's id chooses: one per shard
  ownWrite  // through the write's own id or data: one per write
};

// A name the text uses as the argument of the change-mark shard's function (change_marks.h).
bool isShardArgument(const QString &text, qsizetype at) {
  // The name has to stand straight after the opening bracket: in "markShard(ref)" ref counts, in
  // "markShard(x, ref)" it does not. The function's name is matched by its beginning, so longer
  // names that start the same way count too.
  qsizetype before = at - 1;
  while (before >= 0 && text[before].isSpace()) --before;
  if (before < 0 || text[before] != QLatin1Char('(')) return false;
  qsizetype start = before;
  while (start > 0 && isNamePart(text[start - 1])) --start;
  return QStringView(text).mid(start, before - start).startsWith(QLatin1String("markShard"));
}

// Two reads with equal keys count as one document. "stored /users/$(uid)" and "after
// /users/$(uid)" differ in the moment and count as two.
struct Read {
  QString key;  // the moment and the path as written
  Reach reach = Reach::caller;
};

// What one piece of text costs. When pieces are joined, expressions add up and depth takes the
// larger value; reads may repeat here until distinct() removes the repeats.
struct Scan {
  int expressions = 0;
  int depth = 0;
  std::vector<Read> reads;
};

// A function's cost before anyone calls it. Its reads are still worded in its own parameters and
// locals, which addCall() rewrites for the call at hand.
struct FunctionCost {
  QStringList parameters;
  QStringList locals;  // the names its let statements bind
  Scan scan;
};
using FunctionCosts = QHash<QString, FunctionCost>;

// These count as reads when called bare. A method of the same name, as in data.get('a', 0), is an
// ordinary call unless its object is firestore.
const QSet<QString> &readCalls() {
  static const QSet<QString> names = {QStringLiteral("get"), QStringLiteral("exists"), QStringLiteral("getAfter"),
                                      QStringLiteral("existsAfter")};
  return names;
}

// Digits are left out, though isNamePart() takes them, so a number is not read as a name.
bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

// One more than the number of shard classes. commitReads() uses it as a ceiling on the shard
// documents that one entry of a batch can read.
const int kShards = static_cast<int>(change_marks::kShardClasses.size()) + 1;

// The position just past the bracket that closes the one at `open` (strings skipped).
qsizetype pastClosing(const QString &text, qsizetype open) {
  const QChar first = text[open];
  const QChar last = first == QLatin1Char('(')   ? QLatin1Char(')')
                     : first == QLatin1Char('[') ? QLatin1Char(']')
                                                 : QLatin1Char('}');
  // The bracket at open brings the depth to 1, and the one that brings it back to 0 ends the
  // search: "(a(b))c" from 0 gives 6. Brackets of the other two kinds are not counted. Without a
  // closing bracket the result is the end of the text.
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\'')) {
      // The loop stops on the closing quote, and the outer loop's own step then moves past it. A
      // bracket inside quotes therefore does not change the depth.
      for (++i; i < text.size() && text[i] != QLatin1Char('\''); ++i)
        if (text[i] == QLatin1Char('\\')) ++i;
      continue;
    }
    if (c == first) ++depth;
    if (c == last && --depth == 0) return i + 1;
  }
  return text.size();
}

// Unlike valueNames(), this keeps names that follow a dot. It serves to ask whether a read's key
// mentions a parameter or a local at all.
QStringList namesIn(const QString &text) {
  QStringList names;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] == QLatin1Char('\'')) {
      i = pastQuote(text, i);
      continue;
    }
    if (isNameStart(text[i]) && (i == 0 || !isNamePart(text[i - 1]))) {
      qsizetype end = i;
      while (end < text.size() && isNamePart(text[end])) ++end;
      names << text.mid(i, end - i);
      i = end;
    } else {
      ++i;
    }
  }
  return names;
}

// The names a text uses as values (not fields or quoted text), each with where it starts.
std::vector<std::pair<QString, qsizetype>> valueNames(const QString &text) {
  // Positions are returned in rising order, which substituted() relies on. In "request.auth.uid"
  // only request is listed, as the other two follow a dot.
  std::vector<std::pair<QString, qsizetype>> names;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] == QLatin1Char('\'')) {
      i = pastQuote(text, i);
      continue;
    }
    if (!isNameStart(text[i]) || (i > 0 && isNamePart(text[i - 1]))) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && isNamePart(text[end])) ++end;
    qsizetype before = i - 1;
    while (before >= 0 && text[before].isSpace()) --before;
    if (before < 0 || text[before] != QLatin1Char('.')) names.emplace_back(text.mid(i, end - i), i);
    i = end;
  }
  return names;
}

// The reach of a document path (or of a call's arguments) as written, for a write at a pattern
// that binds these names, its last id bound to `own`: request.resource and resource are the
// write's own data, request.auth the caller's, any binding the matched path's.
Reach reachOf(const QString &text, const QString &own, const QSet<QString> &bindings) {
  // For a write at "teachers/{uid}/posts/{ref}", a path through $(request.auth.uid) stays caller,
  // $(uid) makes it path, $(markShard(ref)) makes it shard and a plain $(ref) makes it ownWrite.
  Reach reach = Reach::caller;
  for (const auto &[name, at] : valueNames(text)) {
    // This test has to come before the next one, which would take the same name for a use of the
    // write's own id and count one read per write.
    if (!own.isEmpty() && name == own && isShardArgument(text, at)) {
      reach = std::max(reach, Reach::shard);
      continue;
    }
    // Nothing ranks above ownWrite, so the remaining names need no look.
    if (name == QLatin1String("resource") || (!own.isEmpty() && name == own)) return Reach::ownWrite;
    if (name == QLatin1String("request")) {
      // valueNames() leaves out the resource in "request.resource" because it follows a dot, so it
      // is looked for here from request onwards. Other fields of request do not raise the reach.
      if (QStringView(text).mid(at).startsWith(QLatin1String("request.resource"))) return Reach::ownWrite;
      continue;
    }
    if (bindings.contains(name)) reach = std::max(reach, Reach::path);
  }
  return reach;
}

// A call's arguments as written, split at its top-level commas.
QStringList argumentsOf(const QString &arguments) {
  QStringList values;
  // A call without arguments gives an empty list, not one empty value, so its size agrees with a
  // function that has no parameters.
  if (arguments.trimmed().isEmpty()) return values;
  int depth = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QChar c = arguments[i];
    if (c == QLatin1Char('\'')) {
      // One less than the end of the quote, because the loop adds one. Commas and brackets in
      // quoted text are passed over this way.
      i = pastQuote(arguments, i) - 1;
    } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
      ++depth;
    } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
      --depth;
    } else if (c == QLatin1Char(',') && depth == 0) {
      values << arguments.mid(start, i - start).trimmed();
      start = i + 1;
    }
  }
  // The last argument has no comma after it. "a, g(b, c)" gives "a" and "g(b, c)", since the inner
  // comma stands at depth 1.
  values << arguments.mid(start).trimmed();
  return values;
}

// The text with each parameter, where it stands as a value, replaced by its argument (in
// brackets unless a plain name or field).
QString substituted(const QString &text, const QStringList &parameters, const QStringList &values) {
  // The brackets keep an argument together where the text goes on after it: "a + b" put for x in
  // "x.size()" gives "(a + b).size()". A plain name goes in bare, so that the result reads like a
  // path written without the function.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
  QString out = text;
  const std::vector<std::pair<QString, qsizetype>> names = valueNames(text);
  // Going from the last name to the first keeps the earlier positions right while the text changes
  // length. The names were listed beforehand, so a parameter's name inside an inserted argument is
  // not replaced again.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const qsizetype at = parameters.indexOf(it->first);
    if (at < 0) continue;
    // The caller makes sure there are as many values as parameters; with fewer, this index could
    // run past the list.
    const QString &value = values[at];
    out.replace(it->second, it->first.size(),
                plain.match(value).hasMatch() ? value : QLatin1Char('(') + value + QLatin1Char(')'));
  }
  return out;
}

// Counts one text in a single walk from left to right, calling itself for arguments and for the
// $(...) parts of paths. It holds the function costs by reference, so they have to outlive it. An
// empty own binding switches off the tests for the write's own id.
class Scanner {
 public:
  Scanner(const FunctionCosts &functions, QString ownBinding, QSet<QString> bindings = {})
      : functions_(functions), own_(std::move(ownBinding)), bindings_(std::move(bindings)) {}

  Scan scan(const QString &text) const {
    Scan out;
    // Without this flag "a / b" could not be told from "exists(/a/b)", nor the index in "x[0]"
    // from the list in "x in ['a']". Values and closing brackets clear it; operators, opening
    // brackets and separators set it.
    bool operand = true;  // the next token starts an operand (a "/" is a path, a "[" a list)
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto peek = [&](qsizetype at) { return at < n ? text[at] : QChar(); };
    while (i < n) {
      const QChar c = text[i];
      if (c.isSpace()) {
        ++i;
        continue;
      }
      if (c == QLatin1Char('\'')) {
        i = pastQuote(text, i);
        operand = false;
        continue;
      }
      if (c.isDigit()) {
        while (i < n && (text[i].isDigit() || text[i] == QLatin1Char('.'))) ++i;
        operand = false;
        continue;
      }
      if (c == QLatin1Char('/') && operand) {
        const qsizetype end = pathEnd(text, i);
        addPath(out, text.mid(i, end - i));
        i = end;
        operand = false;
        continue;
      }
      if (isNameStart(c)) {
        qsizetype end = i;
        while (end < n && isNamePart(text[end])) ++end;
        const QString name = text.mid(i, end - i);
        qsizetype next = end;
        while (next < n && text[next].isSpace()) ++next;
        const bool afterDot = dotBefore(text, i);
        // These two are words but act as operators, so they cost one expression and an operand
        // follows.
        if (name == QLatin1String("is") || name == QLatin1String("in")) {
          ++out.expressions;
          operand = true;
        } else if (peek(next) == QLatin1Char('(')) {
          // A call costs one expression, plus its arguments, plus the body when it is a known
          // function. "exists(/a/$(uid))" costs 2, one for the call and one for the path, and adds
          // one read.
          const qsizetype close = pastClosing(text, next);
          const QString arguments = text.mid(next + 1, close - next - 2);
          ++out.expressions;
          // Any method called on firestore counts as a read, whatever its name.
          const bool firestoreRead = afterDot && objectBefore(text, i) == QLatin1String("firestore");
          if ((!afterDot && readCalls().contains(name)) || firestoreRead) {
            addRead(out, name, arguments);
          } else if (!afterDot && functions_.contains(name)) {
            addCall(out, name, arguments);
          }
          // The arguments are scanned here and the walk jumps past the closing bracket, so they
          // are not counted a second time.
          merge(out, scanArguments(arguments));
          i = close;
          operand = false;
          continue;
        } else {
          // A bare name is free and a field costs one: "request.auth.uid" costs 2. The dot itself
          // adds nothing further down.
          if (afterDot) ++out.expressions;  // a field access
          // After return or let a new operand begins, so a slash there would start a path; after
          // any other name it divides.
          operand = name == QLatin1String("return") || name == QLatin1String("let");
        }
        i = end;
        continue;
      }
      if (c == QLatin1Char('.')) {
        ++i;
        continue;
      }
      if (c == QLatin1Char('[')) {
        if (!operand) ++out.expressions;  // an index or a slice; a list written out costs nothing
        ++i;
        operand = true;
        continue;
      }
      if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
        ++i;
        operand = false;
        continue;
      }
      if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char(',') || c == QLatin1Char(':') ||
          c == QLatin1Char(';')) {
        ++i;
        operand = true;
        continue;
      }
      // Operators: one expression each; "=" of a let binds, "==" compares.
      const QString two = text.mid(i, 2);
      // Pairs are tried before single characters, as otherwise "&&" would count twice. "a.b == c
      // && d" costs 3: the field, the comparison and the conjunction.
      if (two == QLatin1String("&&") || two == QLatin1String("||") || two == QLatin1String("==") ||
          two == QLatin1String("!=") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
        ++out.expressions;
        i += 2;
      } else {
        if (c != QLatin1Char('=')) ++out.expressions;
        ++i;
      }
      operand = true;
    }
    return out;
  }

 private:
  static bool dotBefore(const QString &text, qsizetype at) {
    qsizetype i = at - 1;
    while (i >= 0 && text[i].isSpace()) --i;
    return i >= 0 && text[i] == QLatin1Char('.');
  }
  // Gives the name before the dot, as "firestore" for the get in "firestore.get(...)". It is asked
  // only once a dot is known to stand there.
  static QString objectBefore(const QString &text, qsizetype at) {
    qsizetype end = at - 1;
    while (end >= 0 && (text[end].isSpace() || text[end] == QLatin1Char('.'))) --end;
    qsizetype start = end;
    while (start >= 0 && isNamePart(text[start])) --start;
    return text.mid(start + 1, end - start);
  }
  // A path runs to the first space, comma or closing bracket outside its own brackets.
  static qsizetype pathEnd(const QString &text, qsizetype start) {
    qsizetype i = start;
    while (i < text.size()) {
      const QChar c = text[i];
      if (c == QLatin1Char('(')) {
        // Brackets are jumped over whole, so the space and comma in "/a/$(f(x, y))/b" do not end
        // the path. A closing bracket met outside them belongs to the surrounding text and is left
        // for scan().
        i = pastClosing(text, i);
        continue;
      }
      if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(')') || c == QLatin1Char(']') ||
          c == QLatin1Char(';'))
        break;
      ++i;
    }
    return i;
  }

  // A path costs its building, and the expressions of its $(...) parts.
  void addPath(Scan &out, const QString &path) const {
    ++out.expressions;
    for (qsizetype i = path.indexOf(QStringLiteral("$(")); i >= 0; i = path.indexOf(QStringLiteral("$("), i + 1)) {
      // The search finds the "$", so the bracket is at i + 1 and the inner text starts at i + 2.
      // Taking 3 from the length leaves out these two characters and the closing bracket.
      const qsizetype close = pastClosing(path, i + 1);
      merge(out, scan(path.mid(i + 2, close - i - 3)));
    }
  }

  Scan scanArguments(const QString &arguments) const { return scan(arguments); }

  // Notes the read alone. The cost of building the path is added when scan() goes through the
  // call's arguments, so adding it here as well would count it twice.
  void addRead(Scan &out, const QString &call, const QString &path) const {
    const QString moment = call.endsWith(QLatin1String("After")) ? QStringLiteral("after ") : QStringLiteral("stored ");
    out.reads.push_back({moment + path.trimmed(), reachOf(path, own_, bindings_)});
  }

  void addCall(Scan &out, const QString &name, const QString &arguments) const {
    const FunctionCost &function = functions_[name];
    out.expressions += function.scan.expressions;
    // A function that calls no other has depth 0, so calling it gives 1; calling a function that
    // calls that one gives 2.
    out.depth = std::max(out.depth, function.scan.depth + 1);
    const Reach argumentsReach = reachOf(arguments, own_, bindings_);
    const QStringList values = argumentsOf(arguments);
    for (const Read &read : function.scan.reads) {
      const QStringList names = namesIn(read.key);
      const auto named = [&](const QStringList &list) {
        return std::any_of(list.begin(), list.end(), [&](const QString &p) { return names.contains(p); });
      };
      // The count of arguments is tested here so that substituted() below is not reached with a
      // value missing. A read through a local goes this way too, because the local's name means
      // nothing outside its function.
      if (named(function.locals) || values.size() != function.parameters.size()) {
        // Through what its let statements bind: another document at each other call.
        const QString key = name + QLatin1Char('(') + arguments + QStringLiteral("): ") + read.key;
        // The call as written becomes part of the key. Two calls with the same arguments thus
        // share one read, while different arguments make two.
        out.reads.push_back({key, std::max(read.reach, argumentsReach)});
      } else if (named(function.parameters)) {
        // Through its parameters: the document this call's arguments name, the same as where
        // the caller names that path itself.
        const QString key = substituted(read.key, function.parameters, values);
        // The reach is worked out again from the rewritten path, as the function was scanned
        // without bindings. With a parameter id, "stored /docs/$(id)" called with uid becomes
        // "stored /docs/$(uid)", the key a direct read of that path gets.
        out.reads.push_back({key, std::max(read.reach, reachOf(key, own_, bindings_))});
      } else {
        out.reads.push_back(read);
      }
    }
  }

  static void merge(Scan &into, const Scan &part) {
    into.expressions += part.expressions;
    into.depth = std::max(into.depth, part.depth);
    into.reads.insert(into.reads.end(), part.reads.begin(), part.reads.end());
  }

  const FunctionCosts &functions_;
  QString own_;
  QSet<QString> bindings_;
};

// Functions may call the ones written before them; each is measured once.
FunctionCosts functionCosts(const std::vector<WrittenFunction> &functions) {
  // The scanner looks into this same map while it fills. A call to a function not yet in it costs
  // its one expression and its arguments, but adds no body, depth or reads.
  FunctionCosts costs;
  for (const WrittenFunction &function : functions) {
    const Scanner scanner(costs, QString());
    QString statements;
    QStringList locals;
    for (const QString &binding : function.bindings) {
      // The let statements are put back as text in front of the body, so that their expressions
      // and reads count towards every call.
      statements += QStringLiteral("let ") + binding + QStringLiteral("; ");
      locals << binding.section(QLatin1Char('='), 0, 0).trimmed();
    }
    costs.insert(function.name,
                 {function.parameters, locals, scanner.scan(statements + QStringLiteral("return ") + function.body)});
  }
  return costs;
}

QStringList segmentsOf(const QString &pattern) { return pattern.split(QLatin1Char('/')); }
bool isBinding(const QString &segment) { return segment.startsWith(QLatin1Char('{')); }
bool isRest(const QString &segment) { return segment.endsWith(QStringLiteral("=**}")); }

// Whether some path matches both patterns.
bool overlap(const QString &a, const QString &b) {
  const QStringList x = segmentsOf(a), y = segmentsOf(b);
  const bool restX = isRest(x.last()), restY = isRest(y.last());
  // The leading segments that can be compared one by one; a rest binding is not among them.
  // "a/{x=**}" against "a/b/c" has one, and as "a" equals "a" the patterns overlap.
  const qsizetype fixed = std::min(restX ? x.size() - 1 : x.size(), restY ? y.size() - 1 : y.size());
  if (!restX && !restY && x.size() != y.size()) return false;
  if (!restX && x.size() < (restY ? y.size() : 0)) return false;
  if (!restY && y.size() < (restX ? x.size() : 0)) return false;
  for (qsizetype i = 0; i < fixed; ++i)
    if (!isBinding(x[i]) && !isBinding(y[i]) && x[i] != y[i]) return false;
  return true;
}

// The name the last segment of a pattern binds ("{ref}" -> "ref"), or empty for a literal id.
QString ownBinding(const QString &pattern) {
  QString last = segmentsOf(pattern).last();
  if (!isBinding(last)) return {};
  last = last.mid(1, last.size() - 2);
  if (last.endsWith(QStringLiteral("=**"))) last.chop(3);
  return last;
}

// The figure keeps just the number of reads. The reads themselves stay beside it because
// commitReads() needs their keys and reach.
struct Measured {
  RequestFigure figure;
  std::vector<Read> reads;  // distinct
};

// Order of first appearance is kept, and of several reads with one key the first stays with its
// reach.
std::vector<Read> distinct(const std::vector<Read> &reads) {
  std::vector<Read> out;
  for (const Read &read : reads)
    if (std::none_of(out.begin(), out.end(), [&](const Read &r) { return r.key == read.key; })) out.push_back(read);
  return out;
}

std::vector<Measured> measureFile(const WrittenRules &written, RuleRequest::Resource resource) {
  const FunctionCosts functions = functionCosts(written.functions);
  // Each allow line alone, then each request as every line that can match its document.
  std::vector<std::pair<const WrittenAllow *, Scan>> lines;
  // The entries point into written.allows, so the rules have to stay unchanged until the measuring
  // ends.
  lines.reserve(written.allows.size());
  for (const WrittenAllow &allow : written.allows)
    lines.emplace_back(&allow,
                       Scanner(functions, ownBinding(allow.pattern), bindingsOf(allow.pattern)).scan(allow.condition));
  std::vector<Measured> measured;
  for (const auto &[allow, scan] : lines) {
    Measured m;
    m.figure.resource = resource;
    m.figure.pattern = allow->pattern;
    m.figure.operation = allow->operation;
    std::vector<Read> reads;
    for (const auto &[other, otherScan] : lines) {
      // A line overlaps itself, so its own cost is part of the sum. The sum takes all matching
      // lines as evaluated, even where one that allows the request could settle it sooner.
      if (other->operation != allow->operation || !overlap(other->pattern, allow->pattern)) continue;
      m.figure.cost.expressions += otherScan.expressions;
      m.figure.cost.callDepth = std::max(m.figure.cost.callDepth, otherScan.depth);
      reads.insert(reads.end(), otherScan.reads.begin(), otherScan.reads.end());
    }
    m.reads = distinct(reads);
    m.figure.cost.reads = static_cast<int>(m.reads.size());
    measured.push_back(std::move(m));
  }
  return measured;
}

QString requestName(const RequestFigure &r) {
  return QString::fromLatin1(operationName(r.operation)) + QLatin1Char(' ') + r.pattern +
         (r.resource == RuleRequest::Resource::file ? QStringLiteral(" (storage)") : QString());
}

// This text is also a marker: measureCommit() puts it into the commit's name and overLimits()
// looks for it there, so both have to use this constant.
const char *kUnknownWrite = "names a write no rule allows: ";

// The documents one commit's rules read when each write is the operation chosen for it: a
// document named through the caller once for the commit, one named through the matched path
// once for each kind of write, a change-mark shard once per shard, one named through the write
// itself once per write.
int commitReads(const RuleBatch &batch, const std::vector<Op> &chosen, const std::vector<Measured> &measured,
                QStringList *unknown) {
  int reads = 0;
  QSet<QString> callers;
  for (size_t i = 0; i < batch.writes.size(); ++i) {
    const RuleBatchWrite &write = batch.writes[i];
    const auto found = std::find_if(measured.begin(), measured.end(), [&](const Measured &m) {
      return m.figure.pattern == write.pattern && m.figure.operation == chosen[i];
    });
    // Such a write adds no reads, which would make the commit look cheap; the name noted here lets
    // overLimits() report it.
    if (found == measured.end()) {
      *unknown << QString::fromLatin1(operationName(chosen[i])) + QLatin1Char(' ') + write.pattern;
      continue;
    }
    // If an entry of 10 writes reads the caller's document and one through its own id, and another
    // entry reads the same caller's document, the commit reads 10 + 1 = 11. The caller's keys are
    // gathered in a set over all entries and added at the end.
    for (const Read &read : found->reads) {
      if (read.reach == Reach::caller)
        callers.insert(read.key);
      else
        reads += read.reach == Reach::path    ? 1
                 : read.reach == Reach::shard ? std::min(write.count, kShards)
                                              : write.count;
    }
  }
  return reads + static_cast<int>(callers.size());
}

// The costliest way the commit's writes can go: a write the app sets is a creation where its
// document is missing and an update where it is stored.
CommitFigure measureCommit(const RuleBatch &batch, const std::vector<Measured> &measured) {
  CommitFigure commit{batch.name, 0};
  std::vector<size_t> either;
  for (size_t i = 0; i < batch.writes.size(); ++i)
    if (batch.writes[i].orCreate) either.push_back(i);
  QStringList unknown;
  // The bits of way say which of these writes are creations: with two of them there are 4 ways,
  // and way 2 makes the second a creation. Each further such write doubles the work.
  for (size_t way = 0; way < (size_t{1} << either.size()); ++way) {
    std::vector<Op> chosen;
    for (const RuleBatchWrite &write : batch.writes) chosen.push_back(write.operation);
    for (size_t bit = 0; bit < either.size(); ++bit)
      if (way & (size_t{1} << bit)) chosen[either[bit]] = Op::create;
    commit.reads = std::max(commit.reads, commitReads(batch, chosen, measured, &unknown));
  }
  // The same write can be noted in several ways and is named once.
  unknown.removeDuplicates();
  for (const QString &write : unknown)
    commit.name += QStringLiteral(" [") + QString::fromLatin1(kUnknownWrite) + write + QLatin1Char(']');
  return commit;
}

}  // namespace

Figures measure(const CloudRuleSet &rules) {
  const WrittenRules documents = writeFirestoreRules(rules);
  const WrittenRules files = writeStorageRules(rules);
  Figures figures;
  figures.firestoreBytes = documents.text.toUtf8().size();
  figures.storageBytes = files.text.toUtf8().size();
  // Kept by name because the commits below are priced against the document rules alone.
  const std::vector<Measured> measuredDocuments = measureFile(documents, RuleRequest::Resource::document);
  for (const std::vector<Measured> &file : {measuredDocuments, measureFile(files, RuleRequest::Resource::file)}) {
    for (const Measured &m : file) figures.requests.push_back(m.figure);
  }
  for (const RuleBatch &batch : rules.batches()) figures.commits.push_back(measureCommit(batch, measuredDocuments));
  return figures;
}

QStringList overLimits(const Figures &figures, const OnlineLimits &limits) {
  QStringList over;
  // Only the size of the text is known here, so it is held to the smaller of the two limits: with
  // 100 and 80, a text of 90 bytes is over. A figure equal to its limit passes.
  const qint64 mostBytes = std::min(limits.textBytes, limits.compiledBytes);
  if (figures.firestoreBytes > mostBytes)
    over << QStringLiteral("firestore.rules is %1 bytes (at most %2)").arg(figures.firestoreBytes).arg(mostBytes);
  if (figures.storageBytes > mostBytes)
    over << QStringLiteral("storage.rules is %1 bytes (at most %2)").arg(figures.storageBytes).arg(mostBytes);
  for (const RequestFigure &r : figures.requests) {
    const QString name = requestName(r);
    if (r.cost.reads > limits.readsPerRequest)
      over << QStringLiteral("%1 reads %2 documents (at most %3)")
                  .arg(name)
                  .arg(r.cost.reads)
                  .arg(limits.readsPerRequest);
    if (r.cost.expressions > limits.expressions)
      over << QStringLiteral("%1 evaluates %2 expressions (at most %3)")
                  .arg(name)
                  .arg(r.cost.expressions)
                  .arg(limits.expressions);
    if (r.cost.callDepth > limits.callDepth)
      over << QStringLiteral("%1 calls %2 deep (at most %3)").arg(name).arg(r.cost.callDepth).arg(limits.callDepth);
  }
  for (const CommitFigure &c : figures.commits) {
    // Reported apart from the limit, as a commit with an unmatched write may well stay under it.
    if (c.name.contains(QString::fromLatin1(kUnknownWrite))) over << QStringLiteral("the commit ") + c.name;
    if (c.reads > limits.readsPerCommit)
      over << QStringLiteral("the commit %1 reads %2 documents (at most %3)")
                  .arg(c.name)
                  .arg(c.reads)
                  .arg(limits.readsPerCommit);
  }
  return over;
}

QString summary(const Figures &figures, const OnlineLimits &limits) {
  // Needs at least one request, since the largest element of an empty list cannot be read; the
  // early return below comes before its first use. Of equal figures the first is taken.
  const auto most = [&](auto measure) {
    return *std::max_element(figures.requests.begin(), figures.requests.end(),
                             [&](const RequestFigure &a, const RequestFigure &b) { return measure(a) < measure(b); });
  };
  QString out;
  out += QStringLiteral("firestore.rules %1 bytes, storage.rules %2 bytes (at most %3 each, %4 compiled)\n")
             .arg(figures.firestoreBytes)
             .arg(figures.storageBytes)
             .arg(limits.textBytes)
             .arg(limits.compiledBytes);
  if (figures.requests.empty()) return out;
  const RequestFigure reads = most([](const RequestFigure &r) { return r.cost.reads; });
  const RequestFigure expressions = most([](const RequestFigure &r) { return r.cost.expressions; });
  const RequestFigure depth = most([](const RequestFigure &r) { return r.cost.callDepth; });
  out += QStringLiteral("most document reads of one request: %1 (%2; at most %3)\n")
             .arg(reads.cost.reads)
             .arg(requestName(reads))
             .arg(limits.readsPerRequest);
  out += QStringLiteral("most expressions of one request: %1 (%2; at most %3)\n")
             .arg(expressions.cost.expressions)
             .arg(requestName(expressions))
             .arg(limits.expressions);
  out += QStringLiteral("deepest function calls: %1 (%2; at most %3)\n")
             .arg(depth.cost.callDepth)
             .arg(requestName(depth))
             .arg(limits.callDepth);
  if (!figures.commits.empty()) {
    const CommitFigure commit =
        *std::max_element(figures.commits.begin(), figures.commits.end(),
                          [](const CommitFigure &a, const CommitFigure &b) { return a.reads < b.reads; });
    out += QStringLiteral("most document reads of one commit: %1 (%2; at most %3)\n")
               .arg(commit.reads)
               .arg(commit.name)
               .arg(limits.readsPerCommit);
  }
  return out;
}

QString table(const Figures &figures) {
  std::vector<RequestFigure> requests = figures.requests;
  // The costliest come first, and a stable sort leaves equal ones in the order they were measured.
  // It works on a copy, so the figures keep theirs.
  std::stable_sort(requests.begin(), requests.end(), [](const RequestFigure &a, const RequestFigure &b) {
    return a.cost.expressions > b.cost.expressions;
  });
  QString out = QStringLiteral("expressions  reads  depth  request\n");
  // The widths 11, 5 and 5 are the lengths of the headings above, which lines the numbers up under
  // them.
  for (const RequestFigure &r : requests)
    out += QStringLiteral("%1  %2  %3  %4\n")
               .arg(r.cost.expressions, 11)
               .arg(r.cost.reads, 5)
               .arg(r.cost.callDepth, 5)
               .arg(requestName(r));
  std::vector<CommitFigure> commits = figures.commits;
  std::stable_sort(commits.begin(), commits.end(),
                   [](const CommitFigure &a, const CommitFigure &b) { return a.reads > b.reads; });
  out += QStringLiteral("reads  commit\n");
  for (const CommitFigure &c : commits) out += QStringLiteral("%1  %2\n").arg(c.reads, 5).arg(c.name);
  return out;
}

}  // namespace security_rules
