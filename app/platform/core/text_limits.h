// How long a text a user writes into a shared document may be, counted as the stored rules count
// it (Unicode code points), the Arabic sentence that refuses a longer one, and the bounded excerpt
// in which a long stored text is first shown.
//
//   if (const QString refusal = text_limits::refusal(u"نص المنشور", text, kPostTextMaxChars); !refusal.isEmpty()) ...
#pragma once
#include <QString>
#include <QStringList>

namespace text_limits {

// A name a person types for someone or something (a student, a teacher, a group, a team, a
// certificate's recipient, the author of a comment): at most this many characters, in every field
// that takes one. A name stored longer (before the bound, or by another writer) is kept whole.
inline constexpr qsizetype kNameMaxChars = 80;

// Code points, not UTF-16 units: an emoji counts once, as the online cloud counts it.
qsizetype length(const QString &text);
bool fits(const QString &text, qsizetype most);
// Empty when the text fits; otherwise "<what> أطول من المسموح (...)" with both counts, so the
// writer knows how much to cut. Nothing is ever cut for the writer.
QString refusal(const QString &what, const QString &text, qsizetype most);

// For a field of one name per line (students added together, the names of certificates): the
// sentence that refuses the first name longer than `most`, naming its line (names[0] is line 1);
// empty when every one fits.
QString lineRefusal(const QString &what, const QStringList &names, qsizetype most);

// What a field of limited length says of itself: "يتسع «اسم الطالب» لـ 80 حرف على الأكثر.".
QString limitNote(const QString &what, qsizetype most);

// The first part of a text to lay out at once: at most chars code points and lines lines, cut at
// the last space before the bound when one is near; the whole text when it is within both.
QString excerpt(const QString &text, qsizetype chars, int lines);

}  // namespace text_limits
