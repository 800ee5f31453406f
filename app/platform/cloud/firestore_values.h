// The typed value encoding of the online document database: document data (field_value.h's
// JSON kinds) to and from its {"integerValue": "3"}, {"mapValue": {"fields": ...}} form, field
// paths in its quoted dotted form ("profile.bio", "`v1.2`"), and its RFC 3339 times.
#pragma once
#include <QString>
#include <optional>

#include "platform/cloud/field_path.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/json.h"

namespace firestore_values {

// One value; field value sentinels must be taken out before (they are transforms on the wire).
Json toValue(const Json &value);
// A value as it comes back; a reference reads as its document path below the database root
// (documentsRoot is "projects/p/databases/(default)/documents").
Json fromValue(const Json &value, const QString &documentsRoot = {});

// A map of field names to values, and back.
Json toFields(const Json &data);
Json fromFields(const Json &fields, const QString &documentsRoot = {});

// "profile.bio"; a segment that is not a plain name is quoted: "`v1.2`", "`it\`s`".
QString encodeFieldPath(const FieldPath &path);
// The inverse; nullopt for text that is not a field path.
std::optional<FieldPath> parseFieldPath(const QString &text);

// "2025-12-15T06:30:00.123456Z"; nanoseconds read back are cut to microseconds.
QString timeText(const Timestamp &when);
std::optional<Timestamp> parseTime(const QString &text);

}  // namespace firestore_values
