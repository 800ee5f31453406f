// The tolerant readers of exam documents: a missing key and a stored null count alike, an
// integer field truncates a real, and a value of the wrong kind in a number or list field (or a
// number past the range of an int in an integer field) is a format error, so a damaged document
// is refused instead of read as something else.
#pragma once
#include <QString>
#include <stdexcept>

#include "platform/core/json.h"

class OnlineExamFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace exam_map {
// The stored value in text form (a number becomes its decimal text); fallback when absent.
QString text(const Json &map, const char *key, const QString &fallback = {});
// Absent: none; otherwise the text form.
std::optional<QString> optionalText(const Json &map, const char *key);
int integer(const Json &map, const char *key, int fallback);
double real(const Json &map, const char *key, double fallback);
// True only for the stored boolean true.
bool isTrue(const Json &map, const char *key);
// Absent gives an empty array; anything but an array is a format error.
const Json &list(const Json &map, const char *key);
// The text form of any value (null gives empty text).
QString textOf(const Json &value);
Json orNull(const std::optional<QString> &text);
}  // namespace exam_map
