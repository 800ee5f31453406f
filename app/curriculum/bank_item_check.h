// What the bank loader accepts from a hand-written bank before any reader sees it. A value that
// is read as text must be text (an object or a list there would be printed as raw JSON on the
// paper), and each kind needs what it cannot be printed without: a question, its options and an
// answer among them; a word; a statement. An item that fails is left out of the unit, with one
// log line naming it. A record that does not convert throws BankFormatError, as every reader
// of a value of the wrong kind does, and makes the bank unreadable as a whole; so does a unit
// whose titles are not text.
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/json.h"

namespace bankcheck {

enum class ItemKind { mcq, vocabulary, conceptCheck, terminologyTask, novelQuestion, mockExam, other };

// Why the item cannot be printed; nullopt when it can. Throws BankFormatError when it does not
// convert.
std::optional<QString> problemOf(const Json &item, ItemKind kind);

// Why the unit's titles cannot be printed; nullopt when they can.
std::optional<QString> unitProblem(const Json &unit);

// A copy of the unit object without the items that cannot be printed; `report` gets one line
// per item left out, naming the list and the position. Throws BankFormatError as problemOf does.
Json withUsableItems(const Json &unit, const std::function<void(const QString &)> &report);

}  // namespace bankcheck
