// Who may read and write the community's cloud documents: posts, their comments and poll
// votes, blocks, moderation flags, reports and the interaction notifications' writers.
#pragma once

class CloudRuleSet;

void addCommunityAccessRules(CloudRuleSet &rules);
