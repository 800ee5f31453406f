// Who may read the library catalogue documents ("catalog_meta/{doc}", "catalog_chunks/{chunk}").
#pragma once

class CloudRuleSet;

void addCatalogueAccessRules(CloudRuleSet &rules);
