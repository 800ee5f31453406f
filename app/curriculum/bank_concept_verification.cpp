#include "curriculum/bank_concept_verification.h"

#include "curriculum/bank_json.h"

using namespace bankjson;

BankConceptVerification BankConceptVerification::fromJson(const Json &o) {
  BankConceptVerification c;
  c.id = text(o, "id");
  c.statement = text(o, {"statement", "text", "claim"});
  // Only a real boolean counts: a bank that writes "true" as text has not marked the check true.
  const Json *answer = present(o, {"is_true", "answer"});
  c.isTrue = answer && answer->is_boolean() && answer->get<bool>();
  c.justificationAr = text(o, {"arabic_justification", "explanation_ar", "justification_ar"});
  return c;
}
