// Who may write the usage counters' event records "app_telemetry/{day}/events/{id}".
#pragma once
#include <QtGlobal>

class CloudRuleSet;

// The longest event or detail key a record takes; longer keys are cut to it by the writer.
inline constexpr qsizetype kUsageKeyMaxChars = 120;

void addUsageCounterAccessRules(CloudRuleSet &rules);
