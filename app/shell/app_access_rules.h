// The app's access rules: every area's rules for the collections it keeps. Start-up installs
// them before the first cloud request; a collection no area names stays refused.
#pragma once

class CloudRuleSet;

CloudRuleSet appAccessRules();
void installAppAccessRules();
