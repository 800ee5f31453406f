// The form of a name the access rules can compute themselves, with the online rules' own string
// functions (lower case, then a few replacements): no diacritics, tatweel, zero-width or
// direction marks, one letter for each family of Arabic spellings (alef with or without hamza,
// final yeh, Persian kaf, ta marbuta), a slash read as a space, single spaces, trimmed. For a plain name it is the
// name's teacher key, so a rule finds the claim of a name by it; a name a key changes further
// (a title before it, a joined "عبد") is for the app to check. Both backends compute it from
// the one list of steps below, and the rules text writes the same steps out.
#pragma once
#include <QString>
#include <vector>

namespace rules_name_form {
struct Step {
  QString pattern;  // a regular expression both backends read alike (classes and \x{...} only)
  QString replacement;
};
// After lower-casing, in this order.
const std::vector<Step> &steps();
QString of(const QString &text);
}  // namespace rules_name_form
