#include "platform/cloud/cloud_rules.h"

#include "platform/log.h"

namespace {
CloudRule &installed() {
  static CloudRule rule;
  return rule;
}
}  // namespace

void CloudRules::install(CloudRule rule) { installed() = std::move(rule); }

bool CloudRules::allows(const RuleRequest &request) {
  if (!installed()) return true;
  try {
    return installed()(request);
  } catch (const std::exception &e) {
    logging::error(QStringLiteral("CloudRules"), QStringLiteral("allows"), QString::fromUtf8(e.what()));
    return false;
  }
}

void CloudRules::resetForTesting() { installed() = nullptr; }
