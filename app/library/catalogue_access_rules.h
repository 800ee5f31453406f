// Who may touch the library's cloud documents: the catalogue ("catalog_meta/{doc}",
// "catalog_chunks/{chunk}", single files in "posts/{id}") is read by everybody and written by no account; book requests and
// broken-link reports ("book_requests/{id}", "broken_links/{id}") are sent by anybody and read
// back by no account (the maintainers handle them outside the app).
#pragma once

class CloudRuleSet;

void addCatalogueAccessRules(CloudRuleSet &rules);
