#include "platform/cloud/cloud_rules.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/commit_receipts.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_log.h"

namespace {
struct InstalledRules {
  CloudRuleSet rules;
  CloudCheck restriction;
  // Times of the misses of each caller under each limited pattern.
  QHash<QString, std::deque<qint64>> misses;
  QStringList unmeasured;
  QStringList unindexed;
};

InstalledRules &state() {
  static InstalledRules installed;
  return installed;
}

bool passesRestriction(const RuleRequest &request) {
  if (!state().restriction) return true;
  try {
    return state().restriction(request);
  } catch (const std::exception &e) {
    qCWarning(lcPlatformCloud).noquote() << "CloudRules.allows error:" << QString::fromUtf8(e.what());
    return false;
  }
}
}  // namespace

void CloudRules::install(CloudRuleSet rules) {
  state().rules = std::move(rules);
  state().misses.clear();
}

const CloudRuleSet &CloudRules::installed() { return state().rules; }

bool CloudRules::allows(const RuleRequest &request) {
  // A test's extra check is about the app's own documents, not the change marks' stamps and the
  // receipts the clients add to their commits (a commit it refuses fails whole anyway).
  const bool checked =
      change_marks::isMark(request.path) || commit_receipts::isReceipt(request.path) || passesRestriction(request);
  return checked && state().rules.allows(request);
}

bool CloudRules::throttles(const RuleRequest &request) {
  if (request.operation != RuleRequest::Operation::get) return false;
  const CloudAccessRule *rule = state().rules.missLimitFor(request);
  if (!rule) return false;
  const MissLimit limit = *rule->missLimit();
  const qint64 now = Clock::nowMs();
  const auto recent = [&](const QString &key) -> std::deque<qint64> & {
    std::deque<qint64> &times = state().misses[key];
    while (!times.empty() && now - times.front() >= limit.windowMs) times.pop_front();
    return times;
  };
  // The caller's own misses, and those of every caller of this installation together: a fresh
  // (anonymous) account starts no count afresh.
  std::deque<qint64> &caller = recent(request.uid + QLatin1Char('|') + rule->pattern());
  std::deque<qint64> &installation = recent(QStringLiteral("*|") + rule->pattern());
  if (static_cast<int>(caller.size()) >= limit.misses ||
      static_cast<int>(installation.size()) >= limit.misses * MissLimit::callersPerInstallation)
    return true;
  if (!request.oldData) {
    caller.push_back(now);
    installation.push_back(now);
  }
  return false;
}

void CloudRules::noteAllowedCommit(const std::vector<std::pair<QString, RuleRequest::Operation>> &allWrites) {
  // A change mark's stamp and a receipt the clients write beside the app's writes read no
  // document in their rules: they add nothing to what a commit's rules read.
  std::vector<std::pair<QString, RuleRequest::Operation>> writes;
  std::copy_if(allWrites.begin(), allWrites.end(), std::back_inserter(writes), [](const auto &write) {
    return !change_marks::isMark(write.first) && !commit_receipts::isReceipt(write.first);
  });
  if (writes.size() < 2 || state().rules.batches().empty() || state().rules.batchHolding(writes)) return;
  QStringList named;
  for (const auto &[path, operation] : writes)
    named << QLatin1String(operation == RuleRequest::Operation::create   ? "create "
                           : operation == RuleRequest::Operation::update ? "update "
                                                                         : "delete ") +
                 path;
  const QString commit = named.join(QStringLiteral(", "));
  qCWarning(lcPlatformCloud).noquote() << "CloudRules: a commit no named batch holds, its cost online unmeasured:"
                                       << commit;
  state().unmeasured << commit;
}

QStringList CloudRules::takeUnmeasuredCommits() { return std::exchange(state().unmeasured, {}); }

void CloudRules::noteAllowedQuery(const QueryDefinition &query) {
  const QString index = query_index::missing(query, state().rules.indexes(), state().rules.fieldOverrides());
  if (index.isEmpty()) return;
  if (state().unindexed.contains(index)) return;
  qCWarning(lcPlatformCloud).noquote() << "CloudRules: a query needs an index the rules do not declare, refused online:"
                                       << index;
  state().unindexed << index;
}

QStringList CloudRules::takeUnindexedQueries() { return std::exchange(state().unindexed, {}); }

void CloudRules::restrictForTesting(CloudCheck check) { state().restriction = std::move(check); }

void CloudRules::resetForTesting() {
  QStringList unmeasured = std::move(state().unmeasured);
  QStringList unindexed = std::move(state().unindexed);
  state() = InstalledRules{};
  state().unmeasured = std::move(unmeasured);
  state().unindexed = std::move(unindexed);
}
