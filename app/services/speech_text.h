// The one cleaning every spoken text gets: "✓", "✗", "•" and line breaks become spaces, runs
// of white space one space, and the ends are trimmed.
#pragma once
#include <QString>

namespace speech_text {
QString clean(const QString &text);
}
