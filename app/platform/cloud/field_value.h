// Document data is a Json object. Values keep their JSON kinds (null, bool, integer, real,
// string, list, map; integer and real stay apart, an explicit null is not an absent field),
// plus two tagged maps that the cloud layer reserves:
//
//   {"$timestamp": 1765780200123456}           a Timestamp, microseconds since the epoch
//   {"$fieldValue": "serverTimestamp"}          the commit time of the write
//   {"$fieldValue": "increment", "by": 1}       add to the stored number (integer or real)
//   {"$fieldValue": "arrayUnion", "elements": [...]}   append the elements not yet present
//   {"$fieldValue": "arrayRemove", "elements": [...]}  remove every element equal to one given
//   {"$fieldValue": "delete"}                   remove the field (update, or set with merge)
//
// Field values are resolved when the write commits and never stored; timestamps are stored
// and read back in the same tagged form. Build them with the functions below rather than by
// hand. Application data never uses the keys "$timestamp" or "$fieldValue" for its own maps.
#pragma once
#include "platform/core/json.h"

namespace FieldValue {
Json serverTimestamp();
Json increment(qint64 by);
Json increment(double by);
inline Json increment(int by) { return increment(static_cast<qint64>(by)); }
Json arrayUnion(const Json &elements);
Json arrayRemove(const Json &elements);
Json deleteField();

// The kind of a field value sentinel ("increment", ...), or empty for any other value.
std::string kindOf(const Json &value);
}  // namespace FieldValue
