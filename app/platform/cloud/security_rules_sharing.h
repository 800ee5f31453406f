// A check that the written allow lines repeat (an administrator's grant, a signed-up account,
// the same other document's field) is written once, as a function the lines call, so the rules
// text stays well within the size the online service compiles. The function takes as
// parameters the pattern's bindings the check names; request, resource and the database are
// in scope where the functions are written. A query's line is left as written: the service
// proves a query from the conditions it reads there.
#pragma once
#include <vector>

#include "platform/cloud/security_rules_text.h"

namespace security_rules {

// Rewrites the allow lines (and the functions written for them) so that each parenthesised
// check of at least minimumChars characters that occurs more than once is a call of a new
// function, appended to functions, each function after the ones it calls.
void shareRepeatedChecks(std::vector<WrittenAllow> &allows, std::vector<WrittenFunction> &functions,
                         int minimumChars = 60);

}  // namespace security_rules
