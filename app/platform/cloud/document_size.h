// How large a stored document is, counted as the online service counts it, and the limit it
// holds every document to: the embedded store refuses a larger one with the online service's
// own failure, so a write that works on this machine also works online.
#pragma once
#include <QString>

#include "platform/core/json.h"

namespace document_size {
// 1 MiB, the online service's limit per document.
inline constexpr qint64 kMaxBytes = 1048576;
// The path's segments (each its UTF-8 length and 1) and 16, the fields (each name as a text and
// its value) and 32. A text is its UTF-8 length and 1; a number, a time 8; true, false and null
// 1; a list the sum of its values; a map the sum of its keys (as texts) and values.
qint64 storedBytes(const QString &path, const Json &data);
// Throws CloudError "invalid-argument" (in the words the online service uses) when the document
// is larger than kMaxBytes.
void requireWithinLimit(const QString &path, const Json &data);
}  // namespace document_size
