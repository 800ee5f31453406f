// Lenient readers of an AI answer, which is untrusted input: a value of another JSON kind than
// expected reads as missing, and list entries that are not objects are skipped.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

namespace ai_answer {

// The member when it is an object, else null.
const Json *objectMember(const Json &object, const char *key);
// The object entries of a list member; nothing when the member is missing or not a list.
std::optional<QList<Json>> objectList(const Json &object, const char *key);
// A string member; nothing when missing or not a string.
std::optional<QString> stringMember(const Json &object, const char *key);
// Any non-null member as text (numbers printed); nothing when missing or null.
std::optional<QString> textMember(const Json &object, const char *key);
// A list member's entries as texts; nothing when missing or not a list.
std::optional<QStringList> textList(const Json &object, const char *key);

// How many of the entries carry a non-blank text under key.
int countWithText(const QList<Json> &entries, const char *key);

}  // namespace ai_answer
