// The one rule for mixed Arabic and English text: every stretch written against the line's
// direction (an English name in an Arabic label, an Arabic name in an English header) is laid
// out on its own, with the brackets and numbers that belong to it. Without it the plain bidi
// rules give a bracket that ends an English tail to the line's start, read an English line as
// Arabic once it holds one Arabic word, and scatter an Arabic phrase's numbers and brackets.
//
// On screen the stretches are wrapped in Unicode directional isolates and the line starts with
// its direction mark; the PDF toolkit lays the same stretches out as separate runs. Direction
// controls and zero-width characters a user typed that would disguise the text are left out of
// every line the rule makes, and of every text the app sends (withoutStrayControls).
#pragma once
#include <QList>
#include <QString>

namespace bidi {

enum class Direction { leftToRight, rightToLeft };

// One stretch of a text, in UTF-16 units.
struct Run {
  int start = 0;
  int length = 0;
  bool operator==(const Run &other) const = default;
};

// The stretches of `text` that run against a line of direction `line`, in reading order:
// from the first to the last strong letter of the other script, taking the brackets that pair
// inside or tightly around it, and, for an English stretch, the numbers joined to it by spaces
// ("1.5 Hours", "English 9"). A text that already carries direction controls is taken as set
// by its writer and has none.
QList<Run> opposingRuns(const QString &text, Direction line);

// The direction of a line of mixed text: right to left when its first strong letter is Arabic.
Direction firstStrongDirection(const QString &text, Direction fallback = Direction::leftToRight);

// For a label in a right-to-left line of the Arabic interface: the right-to-left mark, then
// the text with each English stretch isolated.
QString rightToLeftLine(const QString &text);
// For an English line (a paper header, a grammar formula): the left-to-right mark, then the
// text with each Arabic stretch isolated.
QString leftToRightLine(const QString &text);
// A line whose own direction is that of its first strong letter (a chat message, a name typed
// by a user): an English sentence as a left-to-right line, anything else as a right-to-left one.
QString ownDirectionLine(const QString &text);
// Only the right-to-left mark before the text, for a line whose English stays in one place
// (a version footer, a leaderboard row's group).
QString rightToLeftMark(const QString &text);
// The text with each stretch against `line` isolated, without a leading mark.
QString isolateRuns(const QString &text, Direction line);

// A whole phrase placed inside a line of the other direction, laid out on its own.
QString isolateRightToLeft(const QString &text);
QString isolateLeftToRight(const QString &text);
// A phrase of either script placed inside a line (a file's name, a lesson's objective, a typed
// answer), laid out on its own in the direction of its first strong letter, with its stretches of
// the other direction isolated: "الوحدة 1.pdf" keeps its ".pdf" at its end, "Report (2).pdf" its
// brackets.
QString isolateOwnDirection(const QString &text);

// A user's text (a name, a message) may carry direction controls of its own, which would
// disguise it: an override (U+202D, U+202E) shows "evil name" as "eman live", an embedding
// (U+202A, U+202B, with U+202C) or an isolate left open (U+2066-U+2068 without its U+2069)
// reorders all that follows it on the line, and a mark (U+200E, U+200F, U+061C) between two
// letters of the other script splits one stretch in two and swaps them ("evil\u200F name" in an
// Arabic line reads "name evil"). Zero-width characters that only hide (zero_width::hides) go
// too; a joiner or non-joiner that shapes Arabic, Persian or an emoji stays. What a screen or a
// paper lays out leaves these out, and so does every text the app sends or hands over (a
// WhatsApp message, the clipboard, a file's name and a PDF's title), and a text input takes them
// out as they are typed or pasted; a text the app stores as it came keeps them. This app writes
// none of them: its own isolates are paired, and its marks stand at a line's start or beside a
// stretch of their own direction, and both are kept.
// `keptFrom`, when given, receives for each character of the result its position in `text`.
QString withoutStrayControls(const QString &text, QList<int> *keptFrom = nullptr);

// A label for a button or tab, where "&" would otherwise mark a shortcut and vanish
// ("MRQ & MCQ" showing as "MRQ_MCQ"): the right-to-left line with every "&" kept.
QString rightToLeftButtonText(const QString &text);

}  // namespace bidi
