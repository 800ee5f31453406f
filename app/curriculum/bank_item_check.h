// What the bank loader accepts from a hand-written bank before any reader sees it. A value that
// is read as text must be text (an object or a list there would be printed as raw JSON on the
// paper), a record must convert, and each kind needs what it cannot be printed without: a
// question, its options and an answer among them; a word; a statement. An item that fails is
// left out of the unit, with one log line naming it; a unit whose number or title cannot be
// used is left out of the bank.
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/json.h"

namespace bankcheck {

// Unit numbers outside this range are typing slips, not units.
inline constexpr int kMaxUnitNumber = 99;

enum class ItemKind { mcq, vocabulary, conceptCheck, terminologyTask, novelQuestion, mockExam, other };

// Why the item cannot be used; nullopt when it can.
std::optional<QString> problemOf(const Json &item, ItemKind kind);

// Why the unit itself (its number, its titles) cannot be used; nullopt when it can.
std::optional<QString> unitProblem(const Json &unit);

// A copy of the unit object without the items that cannot be used; `report` gets one line per
// item left out, naming the list and the position.
Json withUsableItems(const Json &unit, const std::function<void(const QString &)> &report);

}  // namespace bankcheck
