// Damaged variants of a JSON document for the robustness tests of every reader of outside
// JSON: cut short, random bytes, values of another kind, nesting far past any limit, numbers
// past every range, pieces moved about. The same seed gives the same cases.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace json_mutations {

// `count` damaged copies of `document` (which must be JSON), cycling through the kinds above.
QList<QByteArray> of(const QByteArray &document, std::uint64_t seed, int count);

// True when `text` is itself a JSON object or list: what a reader prints when it takes a
// record for text.
bool looksLikeRawJson(const QString &text);

}  // namespace json_mutations
