// Patterns written with ECMAScript regex rules, run by QRegularExpression. The two engines
// disagree on \s (ECMAScript counts NBSP, U+FEFF, U+2028 ... as space), on $ (end of input
// only, not before a final newline), on . (which also excludes \r, U+2028 and U+2029), on
// \v and \uXXXX, and on [] / [^]. The translation keeps \b, \w and \d ASCII, as ECMAScript
// has them. Lengths and offsets are UTF-16 units, as QString's.
#pragma once
#include <QRegularExpression>
#include <QString>

namespace text {

// flags as in a literal /pattern/flags: "i" ignore case, "m" ^ and $ at line ends, "s" . matches
// line ends too; "g" and any other flag are ignored (callers choose match or globalMatch).
QRegularExpression ecmaRegex(const QString &pattern, const QString &flags = {});

// The PCRE pattern ecmaRegex compiles; exposed for diagnostics.
QString ecmaToPcre(const QString &pattern, bool multiline, bool dotAll);

}  // namespace text
