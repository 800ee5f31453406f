// The texts of the entries of a JSON list, found by one scan of its brackets and strings, so
// that each entry can be parsed on its own (in parallel). None when the text is not surely a
// list whose entries parse alone as they would in the whole: anything but a list, unbalanced
// brackets, a nesting past json::kMaxDepth. An entry found may still be no JSON ("[1,,2]" gives
// an empty entry): its parse fails, and the caller parses the whole text for the reason.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

std::optional<QList<QByteArrayView>> jsonListEntries(const QByteArray &utf8);
