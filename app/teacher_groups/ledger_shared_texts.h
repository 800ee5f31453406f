// Texts that repeat across the records of a ledger (class dates, marks, grade titles) are kept
// once each: a ledger of 200,000 marks does not hold 400,000 small strings.
#pragma once
#include <QString>
#include <string>

namespace ledger_shared_texts {
// The text of the UTF-8 bytes, shared with every earlier call on this thread that gave the same
// bytes (while the thread's pool stays small).
QString shared(const std::string &utf8);
}  // namespace ledger_shared_texts
