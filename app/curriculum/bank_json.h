// Reading rules of the JSON question banks. Banks are hand-written and may use any of several
// keys for one value; a value of the wrong kind under a key that must hold a list, an object or
// a number makes the whole file unreadable, which these readers signal with BankFormatError.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "platform/core/json.h"

struct BankFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace bankjson {

using Keys = std::initializer_list<const char *>;

// The value under the first key that is present and not null; nullptr when none is.
const Json *present(const Json &object, Keys keys);
inline const Json *present(const Json &object, const char *key) { return present(object, {key}); }

// The value's text form (strings as they are, null empty); the empty text when absent.
QString text(const Json *value);
inline QString text(const Json &object, Keys keys) { return text(present(object, keys)); }
inline QString text(const Json &object, const char *key) { return text(present(object, key)); }
inline QString trimmed(const Json &object, Keys keys) { return text(object, keys).trimmed(); }
inline QString trimmed(const Json &object, const char *key) { return text(object, key).trimmed(); }

// A key that must hold a list: absent or null gives an empty list, another kind throws.
const Json &list(const Json &object, Keys keys);
inline const Json &list(const Json &object, const char *key) { return list(object, {key}); }

// A key that must hold an object: nullptr when absent or null, another kind throws.
const Json *object(const Json &object, const char *key);

// A key that must hold a number, cut to a whole number; another kind throws.
std::optional<int> number(const Json &object, Keys keys);
inline int number(const Json &object, const char *key, int fallback) {
  return number(object, {key}).value_or(fallback);
}
// A number value cut to a whole number; throws for anything else and for a number past the
// int range.
int wholeNumber(const Json &value, const char *what);

bool isList(const Json &object, const char *key);
bool isObject(const Json &object, const char *key);

// Every entry of a list as text, in order.
QStringList texts(const Json &array);

// The object entries of a JSON array, in order; other entries are skipped.
QList<Json> objectsOf(const Json &array);

}  // namespace bankjson
