#include "platform/ui/shown_text.h"

#include <QGuiApplication>
#include <QHash>

#include "platform/core/bidi_text.h"

namespace {
constexpr char16_t kLeftToRightMark = 0x200E, kRightToLeftMark = 0x200F;
constexpr char16_t kLeftToRightIsolate = 0x2066, kFirstStrongIsolate = 0x2068, kPopIsolate = 0x2069;
// A text far longer than any label's (a pasted file in a name) is left to the plain rules: it
// would be read letter by letter on every paint.
constexpr qsizetype kLongestRuled = 4000;

// The text without the stretches its writer isolated: their letters do not set the line's
// direction.
QString outsideIsolates(const QString &text) {
  QString out;
  int depth = 0;
  for (const QChar ch : text) {
    if (ch.unicode() >= kLeftToRightIsolate && ch.unicode() <= kFirstStrongIsolate) {
      ++depth;
    } else if (ch.unicode() == kPopIsolate) {
      depth = std::max(0, depth - 1);
    } else if (depth == 0) {
      out += ch;
    }
  }
  return out;
}

ShownText ruled(const QString &given) {
  // A direction control the user typed that would disguise the text is left out, also from a
  // line the rule made already.
  const QString text = bidi::withoutStrayControls(given);
  if (text.startsWith(QChar(kLeftToRightMark))) return {text, Qt::LeftToRight};
  if (text.startsWith(QChar(kRightToLeftMark))) return {text, Qt::RightToLeft};
  if (bidi::firstStrongDirection(outsideIsolates(text), bidi::Direction::rightToLeft) == bidi::Direction::leftToRight)
    return {bidi::leftToRightLine(text), Qt::LeftToRight};
  return {bidi::rightToLeftLine(text), Qt::RightToLeft};
}
}  // namespace

ShownText shownText(const QString &text) {
  if (text.isEmpty() || text.size() > kLongestRuled) return {text, Qt::LayoutDirectionAuto};
  // Widgets paint the same few texts again and again (every hover, every scroll step).
  static QHash<QString, ShownText> seen;
  if (const auto it = seen.constFind(text); it != seen.cend()) return *it;
  if (seen.size() > 2000) seen.clear();
  return *seen.insert(text, ruled(text));
}

QString withKeys(const QString &label, const QString &keys) {
  const QString hint = bidi::isolateLeftToRight(u'(' + keys + u')');
  if (QGuiApplication::layoutDirection() != Qt::RightToLeft) return label + u' ' + hint;
  return bidi::rightToLeftLine(label) + u' ' + hint;
}
