// How long a text a user writes into a shared document may be, counted as the stored rules count
// it (Unicode code points), the Arabic sentence that refuses a longer one, and the bounded excerpt
// in which a long stored text is first shown.
//
//   if (const QString refusal = text_limits::refusal(u"نص المنشور", text, kPostTextMaxChars); !refusal.isEmpty()) ...
#pragma once
#include <QString>

namespace text_limits {

// Code points, not UTF-16 units: an emoji counts once, as the online cloud counts it.
qsizetype length(const QString &text);
bool fits(const QString &text, qsizetype most);
// Empty when the text fits; otherwise "<what> أطول من المسموح (...)" with both counts, so the
// writer knows how much to cut. Nothing is ever cut for the writer.
QString refusal(const QString &what, const QString &text, qsizetype most);

// The first part of a text to lay out at once: at most chars code points and lines lines, cut at
// the last space before the bound when one is near; the whole text when it is within both.
QString excerpt(const QString &text, qsizetype chars, int lines);

}  // namespace text_limits
