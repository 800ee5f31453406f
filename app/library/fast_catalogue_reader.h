// Catalogue text read straight into records, without a JSON document of it in between: the
// document's many small allocations, and a general parser's letter-by-letter reading, were
// most of a catalogue's loading time.
#pragma once
#include <QByteArray>
#include <optional>

#include "library/post.h"

// The records of a catalogue text as parsePostsList gives them, or nullopt when this reader
// does not take the text (not JSON to it, too deep, a number beyond its range, a byte-order
// mark): the general reader then decides, with its own refusals.
std::optional<PostList> readCatalogueFast(const QByteArray &utf8, const QString &driveFileHost);
