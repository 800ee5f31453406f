#include "platform/cloud/cloud_rules.h"

#include "platform/log.h"

namespace {
struct InstalledRules {
  CloudRuleSet rules;
  CloudCheck restriction;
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
    logging::error(QStringLiteral("CloudRules"), QStringLiteral("allows"), QString::fromUtf8(e.what()));
    return false;
  }
}
}  // namespace

void CloudRules::install(CloudRuleSet rules) { state().rules = std::move(rules); }

const CloudRuleSet &CloudRules::installed() { return state().rules; }

bool CloudRules::allows(const RuleRequest &request) { return passesRestriction(request) && state().rules.allows(request); }

void CloudRules::restrictForTesting(CloudCheck check) { state().restriction = std::move(check); }

void CloudRules::resetForTesting() { state() = InstalledRules{}; }
