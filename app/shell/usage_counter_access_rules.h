// Who may write the usage counters' day documents "app_telemetry/{day}".
#pragma once

class CloudRuleSet;

void addUsageCounterAccessRules(CloudRuleSet &rules);
