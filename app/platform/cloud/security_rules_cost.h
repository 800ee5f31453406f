// What the written rules cost the online service, in its own measures, for every request the
// app can make: the documents a request's rules read (get, exists and their after-batch forms;
// one document read twice counts once, its state before and after a batch twice), the
// expressions they evaluate, the depth of the functions they call, and the size of each rules
// file. The service refuses a request whose rules go past its limits, however right the request,
// so the shipped rules must stay within them on every path.
//
// Every figure is a worst case read from the written text: each operator, comparison, call
// (of a function, a method or a document read), field access and index counts as evaluated
// (none skipped by && or ||, both arms of ?: taken), a function's body counts again at each of
// its calls; names and literal values count nothing. A request sums every match block that can
// match its document, its reads the distinct documents of all its alternatives together. A
// batch or transaction sums its writes (as named by CloudRuleSet::batch, a write the app sets
// taken as a creation or an update, whichever reads more): a document its rules name through
// the caller counts once for the commit, one through the matched path once per kind of write,
// one through a write's own id or data once per write. The compiled size is not known before
// the service compiles the rules, so the text is held to that limit too.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/cloud/rule_request.h"

class CloudRuleSet;

namespace security_rules {

// The online service's limits.
struct OnlineLimits {
  int readsPerRequest = 10;  // a single-document request or a query
  int readsPerCommit = 20;   // a batch or a transaction
  int expressions = 1000;    // per request
  int callDepth = 20;
  qint64 textBytes = 256 * 1024;      // per rules file, as written
  qint64 compiledBytes = 250 * 1024;  // per rules file, as the service compiles it
};

struct Cost {
  int reads = 0;
  int expressions = 0;
  int callDepth = 0;
};

// One operation at one pattern of a rules file.
struct RequestFigure {
  RuleRequest::Resource resource = RuleRequest::Resource::document;
  QString pattern;
  RuleRequest::Operation operation = RuleRequest::Operation::get;
  Cost cost;
};

// One batch or transaction the app commits.
struct CommitFigure {
  QString name;
  int reads = 0;
};

struct Figures {
  qint64 firestoreBytes = 0;
  qint64 storageBytes = 0;
  std::vector<RequestFigure> requests;
  std::vector<CommitFigure> commits;
};

Figures measure(const CloudRuleSet &rules);

// One sentence for each figure above its limit, and for a batch that names a pattern no rule
// has; empty when everything fits.
QStringList overLimits(const Figures &figures, const OnlineLimits &limits = {});

// The largest figures of each kind against the limits, as lines of text for the rules tool.
QString summary(const Figures &figures, const OnlineLimits &limits = {});
// Every request and commit with its figures, the costliest first.
QString table(const Figures &figures);

}  // namespace security_rules
