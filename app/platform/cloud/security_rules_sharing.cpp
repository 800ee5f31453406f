#include "platform/cloud/security_rules_sharing.h"

#include <QHash>
#include <QSet>
#include <QStringView>
#include <algorithm>

#include "platform/cloud/rules_text_scan.h"

namespace security_rules {

namespace {

// A bracket that opens an expression of its own, not a call's arguments, an index or a path's $( ).
bool opensExpression(QStringView text, qsizetype open) {
  qsizetype i = open - 1;
  while (i >= 0 && text[i].isSpace()) --i;
  if (i < 0) return true;
  const QChar c = text[i];
  return !isNamePart(c) && c != QLatin1Char(')') && c != QLatin1Char(']') && c != QLatin1Char('$') &&
         c != QLatin1Char('.');
}

struct Span {
  qsizetype start = 0;
  qsizetype end = 0;  // just past the closing bracket
};

// Every parenthesised expression of at least minimum characters, inner ones too.
std::vector<Span> groupsOf(QStringView text, int minimum) {
  std::vector<Span> groups;
  std::vector<qsizetype> open;
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    if (c == QLatin1Char('\'')) {
      i = pastQuote(text, i);
      continue;
    }
    if (c == QLatin1Char('(')) {
      open.push_back(opensExpression(text, i) ? i : -1);
    } else if (c == QLatin1Char(')') && !open.empty()) {
      const qsizetype start = open.back();
      open.pop_back();
      if (start >= 0 && i + 1 - start >= minimum) groups.push_back({start, i + 1});
    }
    ++i;
  }
  return groups;
}

// The names an expression uses as values (not fields, methods or quoted text), in order.
QStringList freeNames(QStringView text) {
  QStringList names;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] == QLatin1Char('\'')) {
      i = pastQuote(text, i);
      continue;
    }
    if (!isNamePart(text[i]) || text[i].isDigit()) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && isNamePart(text[end])) ++end;
    qsizetype before = i - 1;
    while (before >= 0 && text[before].isSpace()) --before;
    const bool field = before >= 0 && text[before] == QLatin1Char('.');
    const QString name = text.mid(i, end - i).toString();
    if (!field && !names.contains(name)) names << name;
    i = end;
  }
  return names;
}

// A text the sharing rewrites, and the names it may hand to a function.
struct Source {
  QString *text;
  QSet<QString> bindings;
};

struct Candidate {
  int count = 0;
  QSet<QString> bindings;
};

// The check that saves the most characters when written once, or an empty text.
QString bestCheck(const std::vector<Source> &sources, int minimum, QStringList *parameters) {
  QHash<QStringView, Candidate> seen;
  for (const Source &source : sources) {
    const QStringView text(*source.text);
    for (const Span &span : groupsOf(text, minimum)) {
      Candidate &candidate = seen[text.mid(span.start, span.end - span.start)];
      ++candidate.count;
      candidate.bindings.unite(source.bindings);
    }
  }
  QString best;
  qsizetype bestSaving = 0;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    if (it->count < 2) continue;
    const qsizetype length = it.key().size();
    // Each use becomes a call of some twenty characters; the function itself costs its body
    // and some forty more.
    const qsizetype saving = it->count * (length - 20) - length - 40;
    // Ties go to the first text in order, so the same rules always write the same file.
    if (saving < bestSaving || saving <= 0 || (saving == bestSaving && !(it.key() < QStringView(best)))) continue;
    QStringList names;
    for (const QString &name : freeNames(it.key()))
      if (it->bindings.contains(name)) names << name;
    bestSaving = saving;
    best = it.key().toString();
    *parameters = names;
  }
  return best;
}

// Replaces each use of the check in the text by the call.
void replaceChecks(QString &text, const QString &check, const QString &call) {
  std::vector<Span> uses;
  for (const Span &span : groupsOf(text, static_cast<int>(check.size())))
    if (span.end - span.start == check.size() && QStringView(text).mid(span.start, check.size()) == check)
      uses.push_back(span);
  std::sort(uses.begin(), uses.end(), [](const Span &a, const Span &b) { return a.start > b.start; });
  for (const Span &span : uses) text.replace(span.start, span.end - span.start, call);
}

bool calls(const WrittenFunction &caller, const QString &name) {
  const QString call = name + QLatin1Char('(');
  for (qsizetype at = caller.body.indexOf(call); at >= 0; at = caller.body.indexOf(call, at + 1))
    if (at == 0 || !isNamePart(caller.body[at - 1])) return true;
  return false;
}

}  // namespace

void shareRepeatedChecks(std::vector<WrittenAllow> &allows, std::vector<WrittenFunction> &functions, int minimumChars) {
  std::vector<WrittenFunction> shared;
  const qsizetype named = static_cast<qsizetype>(functions.size());
  for (;;) {
    std::vector<Source> sources;
    for (WrittenAllow &allow : allows)
      if (allow.operation != RuleRequest::Operation::list)
        sources.push_back({&allow.condition, bindingsOf(allow.pattern)});
    for (WrittenFunction &function : shared)
      sources.push_back({&function.body, QSet<QString>(function.parameters.begin(), function.parameters.end())});
    QStringList parameters;
    const QString check = bestCheck(sources, minimumChars, &parameters);
    if (check.isEmpty()) break;
    const QString name = QStringLiteral("check%1").arg(named + static_cast<qsizetype>(shared.size()) + 1);
    const QString call = name + QLatin1Char('(') + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (const Source &source : sources) replaceChecks(*source.text, check, call);
    shared.push_back({name, parameters, check, {}});
  }
  // Each function after every function it calls, as the rules' measure reads them in order.
  while (!shared.empty()) {
    const auto next = std::find_if(shared.begin(), shared.end(), [&](const WrittenFunction &f) {
      return std::none_of(shared.begin(), shared.end(),
                          [&](const WrittenFunction &g) { return g.name != f.name && calls(f, g.name); });
    });
    if (next == shared.end()) {  // cannot happen (no check holds a call of itself): keep them all
      functions.insert(functions.end(), shared.begin(), shared.end());
      break;
    }
    functions.push_back(*next);
    shared.erase(next);
  }
}

}  // namespace security_rules
