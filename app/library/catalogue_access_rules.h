// Who may touch the library's cloud documents: the catalogue ("catalog_meta/{doc}",
// "catalog_chunks/{chunk}", single files in "posts/{id}") is read by everybody and written by no account; book requests
// and broken-link reports ("book_requests/{id}", "broken_links/{id}") are sent by anybody, once, with their named
// fields only and each of bounded size, and read back by no account (the maintainers handle them outside the app).
#pragma once
#include <QtGlobal>

class CloudRuleSet;

// The longest text a request or report field takes (the sender's words, a title, an address);
// the writer cuts longer texts to it. Short fields (grade, status, platform, version, ids) take
// at most kFeedbackShortMaxChars.
inline constexpr qsizetype kFeedbackTextMaxChars = 2000;
inline constexpr qsizetype kFeedbackShortMaxChars = 200;

void addCatalogueAccessRules(CloudRuleSet &rules);
