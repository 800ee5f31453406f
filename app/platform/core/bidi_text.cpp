#include "platform/core/bidi_text.h"

#include <QVector>
#include <optional>

#include "platform/core/zero_width.h"

namespace bidi {
namespace {

constexpr char16_t kLeftToRightMark = 0x200E, kRightToLeftMark = 0x200F, kArabicLetterMark = 0x061C;
constexpr char16_t kLeftToRightIsolate = 0x2066, kRightToLeftIsolate = 0x2067, kFirstStrongIsolate = 0x2068,
                   kPopIsolate = 0x2069;
constexpr char16_t kFirstEmbeddingOrOverride = 0x202A, kLastEmbeddingOrOverride = 0x202E;

enum class Kind { left, right, number, numberJoiner, space, openBracket, closeBracket, neutral, lineBreak, control };

Kind kindOf(char32_t c) {
  if (c == u'(' || c == u'[' || c == u'{') return Kind::openBracket;
  if (c == u')' || c == u']' || c == u'}') return Kind::closeBracket;
  if (c == QChar::LineSeparator) return Kind::lineBreak;
  switch (QChar::direction(c)) {
    case QChar::DirL:
      return Kind::left;
    case QChar::DirR:
    case QChar::DirAL:
      return Kind::right;
    case QChar::DirEN:
    case QChar::DirAN:
      return Kind::number;
    case QChar::DirES:
    case QChar::DirCS:
    case QChar::DirET:
      return Kind::numberJoiner;
    case QChar::DirWS:
      return Kind::space;
    case QChar::DirB:
    case QChar::DirS:
      return Kind::lineBreak;
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
      return Kind::control;
    default:
      return Kind::neutral;
  }
}

// The kind of every UTF-16 unit (both halves of a surrogate pair get their character's kind).
QVector<Kind> kindsOf(const QString &text) {
  QVector<Kind> kinds(text.size(), Kind::neutral);
  for (int i = 0; i < text.size(); ++i) {
    char32_t c = text.at(i).unicode();
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    if (pair) c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    kinds[i] = kindOf(c);
    if (pair) kinds[++i] = kindOf(c);
  }
  return kinds;
}

char16_t closingOf(char16_t open) { return open == u'(' ? u')' : open == u'[' ? u']' : u'}'; }

// Each bracket's partner, or -1: a closing bracket pairs with the nearest open one of its
// kind, closing any opened after it.
QVector<int> bracketPairs(const QString &text, const QVector<Kind> &kinds) {
  QVector<int> partner(text.size(), -1);
  QVector<int> open;
  for (int i = 0; i < text.size(); ++i) {
    if (kinds[i] == Kind::openBracket) {
      open.append(i);
    } else if (kinds[i] == Kind::closeBracket) {
      for (int k = int(open.size()) - 1; k >= 0; --k) {
        if (closingOf(text.at(open[k]).unicode()) != text.at(i).unicode()) continue;
        partner[open[k]] = i;
        partner[i] = open[k];
        open.resize(k);
        break;
      }
    }
  }
  return partner;
}

class RunFinder {
 public:
  RunFinder(const QString &text, Direction line)
      : text_(text),
        kinds_(kindsOf(text)),
        partner_(bracketPairs(text, kinds_)),
        own_(line == Direction::rightToLeft ? Kind::right : Kind::left),
        other_(line == Direction::rightToLeft ? Kind::left : Kind::right) {}

  QList<Run> runs() const {
    QList<Run> out;
    if (kinds_.contains(Kind::control)) return out;
    int from = 0;
    for (int i = 0; i < kinds_.size(); ++i) {
      // A percentage in an Arabic line reads "92%": left to the plain rules, an Arabic letter
      // before it turns the number Arabic and the sign goes to its other side ("%92").
      if (englishStretch() && kinds_[i] == Kind::number) {
        const int percent = percentEnd(i);
        if (percent > i) {
          out.append({i, percent - i});
          from = percent;
          i = percent - 1;
          continue;
        }
      }
      if (kinds_[i] != other_) continue;
      auto [start, end] = widened(from, i, endOfStretch(i));
      if (englishStretch()) end = withClosingStop(start, withPercentSign(end));
      end = withMarks(end);
      out.append({start, end - start});
      from = end;
      i = end - 1;
    }
    return out;
  }

 private:
  bool englishStretch() const { return other_ == Kind::left; }

  // A letter of the line's own script, or a line break: what a stretch never runs across.
  bool endsStretch(Kind k) const { return k == own_ || k == Kind::lineBreak; }
  // An Arabic stretch of an English line also ends at a bullet: the items of a list ("1) تبرّع •
  // 2) صديق للبيئة") are stretches of their own, so each keeps its place after its number.
  bool endsStretchAt(int j) const {
    return endsStretch(kinds_[j]) || (!englishStretch() && text_.at(j) == QChar(0x2022));
  }

  bool hasOwnLetter(int from, int to) const {
    for (int k = std::max(from, 0); k < to && k < kinds_.size(); ++k)
      if (endsStretch(kinds_[k])) return true;
    return false;
  }

  bool has(Kind kind, int from, int to) const {
    for (int k = std::max(from, 0); k < to && k < kinds_.size(); ++k)
      if (kinds_[k] == kind) return true;
    return false;
  }

  // Whether a stretch may take in the characters between it and its bracket's partner.
  bool bracketReaches(int from, int to) const {
    return !has(Kind::lineBreak, from, to) && (!has(own_, from, to) || has(other_, from, to));
  }

  // One past the last letter of the other script before a letter of the line's own; an
  // English stretch also takes the numbers that spaces join to it ("Unit 2", "English 9").
  int endOfStretch(int first) const {
    int last = first;
    bool joined = true;
    for (int j = first + 1; j < kinds_.size() && !endsStretchAt(j); ++j) {
      const Kind k = kinds_[j];
      if (k == other_ || (englishStretch() && k == Kind::number && joined)) last = j;
      // A number's later digits keep whatever joined its first: "🔊 26" stays apart from "Unit 1".
      if (k == other_)
        joined = true;
      else if (k != Kind::number && k != Kind::space && k != Kind::numberJoiner)
        joined = false;
    }
    return last + 1;
  }

  // One past the percent sign of the number that starts at `first` ("92%", "12.5%"), or -1
  // when no sign follows the number directly.
  int percentEnd(int first) const {
    if (first < 0 || first >= kinds_.size() || kinds_[first] != Kind::number) return -1;
    int j = first;
    while (j < kinds_.size() && (kinds_[j] == Kind::number || (kinds_[j] == Kind::numberJoiner && text_.at(j) != u'%' &&
                                                               j + 1 < kinds_.size() && kinds_[j + 1] == Kind::number)))
      ++j;
    return j < text_.size() && text_.at(j) == u'%' ? j + 1 : -1;
  }

  // A letter's combining marks (the tanween of "شكراً", an accent written apart) belong to it: a
  // stretch that ends on a letter takes the marks after it, or an isolate would part them.
  int withMarks(int end) const {
    while (end < text_.size() && isCombiningMark(text_.at(end))) ++end;
    return end;
  }

  static bool isCombiningMark(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
  }

  // A stretch that ends on a number keeps the percent sign written right after it ("Score 92%").
  int withPercentSign(int end) const {
    return end > 0 && end < text_.size() && kinds_[end - 1] == Kind::number && text_.at(end) == u'%' ? end + 1 : end;
  }

  // An English stretch begins at a number that spaces join to it ("1.5 Hours", "2 MRQ"), or a
  // slash or a hyphen ("3/A", "2-B": a class's name).
  int startWithNumber(int floor, int start) const {
    int k = start - 1;
    while (k >= floor && kinds_[k] == Kind::space) --k;
    if (k == start - 1 && k - 1 >= floor && (text_.at(k) == u'/' || text_.at(k) == u'-') &&
        kinds_[k - 1] == Kind::number)
      --k;
    if (k < floor || kinds_[k] != Kind::number) return start;
    while (k - 1 >= floor && (kinds_[k - 1] == Kind::number ||
                              (kinds_[k - 1] == Kind::numberJoiner && k - 2 >= floor && kinds_[k - 2] == Kind::number)))
      --k;
    return k;
  }

  // Takes in the brackets that pair with one inside the stretch, and a pair closed tightly
  // around it, as long as no letter of the line's own lies between.
  std::pair<int, int> widened(int floor, int start, int end) const {
    if (englishStretch()) start = startWithNumber(floor, start);
    for (bool changed = true; changed;) {
      changed = false;
      for (int k = start; k < end; ++k) {
        const int p = partner_[k];
        // A bracket opened inside the stretch closes in it, also when the stretch goes on
        // inside the brackets past a word of the line's own ("(30 درجة • 2 MRQ من 5)").
        if (p >= end && bracketReaches(end, p)) {
          end = p + 1;
          changed = true;
        } else if (p >= floor && p < start && bracketReaches(p, start)) {
          start = p;
          changed = true;
        }
      }
      // A pair around the stretch that holds nothing of the line's own script is the
      // stretch's too ("(Tahoma • 100%)", "(*.png *.jpg)").
      for (int before = start - 1; before >= floor && !endsStretch(kinds_[before]); --before) {
        const int after = partner_[before];
        if (kinds_[before] != Kind::openBracket || after < end || hasOwnLetter(end, after)) continue;
        start = before;
        end = after + 1;
        changed = true;
        break;
      }
    }
    return {start, end};
  }

  // An English sentence that ends its line keeps its closing stop ("الهدف: Read the text."):
  // left out, the stop goes to the line's far end, before the sentence's first word. A single
  // English word, or English in brackets ("الشائعة (Sight Words)."), that ends an Arabic
  // sentence leaves the stop to the sentence; so does a title that ends in its own mark before
  // the sentence's stop ("Why Do We Like Stories?" then ".").
  int withClosingStop(int start, int end) const {
    if (!has(Kind::space, start, end)) return end;
    if (kinds_[start] == Kind::openBracket && partner_[start] == end - 1) return end;
    int k = end;
    while (k < text_.size() && QStringView(u".!?\u2026").contains(text_.at(k))) ++k;
    if (k == end) return end;
    int after = k;
    while (after < kinds_.size() && kinds_[after] == Kind::space) ++after;
    if (after != kinds_.size() && kinds_[after] != Kind::lineBreak) return end;
    return k - end >= 2 && text_.at(k - 1) == u'.' && text_.at(k - 2) != u'.' ? k - 1 : k;
  }

  QString text_;
  QVector<Kind> kinds_;
  QVector<int> partner_;
  Kind own_, other_;
};

bool isParagraphEnd(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }
bool opensIsolate(char16_t c) { return c >= kLeftToRightIsolate && c <= kFirstStrongIsolate; }
bool isMark(char16_t c) { return c == kLeftToRightMark || c == kRightToLeftMark || c == kArabicLetterMark; }

// A code of one word joined by hyphens ("BK-AB12CD") stays on one line: a line that wraps would
// otherwise break it after its hyphen and leave "BK-" alone at the end of the line.
QString keptWhole(const QString &stretch) {
  constexpr char16_t kWordJoiner = 0x2060;
  if (!stretch.contains(u'-')) return stretch;
  for (const QChar c : stretch)
    if (c.isSpace()) return stretch;
  QString out;
  out.reserve(stretch.size() + 2);
  for (int i = 0; i < stretch.size(); ++i) {
    out += stretch.at(i);
    if (stretch.at(i) == u'-' && i > 0 && i + 1 < stretch.size() && stretch.at(i - 1).isLetterOrNumber() &&
        stretch.at(i + 1).isLetterOrNumber())
      out += QChar(kWordJoiner);
  }
  return out;
}

// The positions of the direction controls withoutStrayControls leaves out.
QVector<bool> strayControls(const QString &text) {
  const int size = int(text.size());
  QVector<bool> stray(size, false);
  // Embeddings and overrides, and isolates without their partner in the same paragraph.
  QVector<int> open;
  for (int i = 0; i <= size; ++i) {
    if (i == size || isParagraphEnd(text.at(i))) {
      for (const int unmatched : open) stray[unmatched] = true;
      open.clear();
      continue;
    }
    const char16_t c = text.at(i).unicode();
    if (c >= kFirstEmbeddingOrOverride && c <= kLastEmbeddingOrOverride) {
      stray[i] = true;
    } else if (opensIsolate(c)) {
      open.append(i);
    } else if (c == kPopIsolate) {
      if (open.isEmpty())
        stray[i] = true;
      else
        open.removeLast();
    }
  }
  // A mark between two letters of the other script, with only neutrals (or whole isolates)
  // between: seen from outside, an isolate is one neutral character.
  const auto strongNear = [&](int from, int step) -> std::optional<Kind> {
    int depth = 0;
    for (int k = from; k >= 0 && k < size && !isParagraphEnd(text.at(k)); k += step) {
      const char16_t c = text.at(k).unicode();
      if (stray[k]) continue;
      const bool opening = step > 0 ? opensIsolate(c) : c == kPopIsolate;
      const bool closing = step > 0 ? c == kPopIsolate : opensIsolate(c);
      if (opening) ++depth;
      if (closing) depth = std::max(0, depth - 1);
      if (depth > 0 || opening || closing || isMark(c)) continue;
      const Kind kind = kindOf(text.at(k).unicode());
      if (kind == Kind::left || kind == Kind::right) return kind;
    }
    return std::nullopt;
  };
  for (int i = 0; i < size; ++i) {
    const char16_t c = text.at(i).unicode();
    if (!isMark(c)) continue;
    const Kind own = c == kLeftToRightMark ? Kind::left : Kind::right;
    const std::optional<Kind> before = strongNear(i - 1, -1), after = strongNear(i + 1, 1);
    if (before && after && *before == *after && *before != own) stray[i] = true;
  }
  // Zero-width characters that draw nothing and shape nothing where they stand.
  for (int i = 0; i < size; ++i)
    if (zero_width::hides(text, i)) stray[i] = true;
  return stray;
}

QString withMark(const QString &text, Direction line) {
  if (text.isEmpty()) return text;
  const QChar mark(line == Direction::rightToLeft ? kRightToLeftMark : kLeftToRightMark);
  const QString isolated = isolateRuns(text, line);
  return isolated.startsWith(mark) ? isolated : mark + isolated;
}

}  // namespace

QList<Run> opposingRuns(const QString &text, Direction line) { return RunFinder(text, line).runs(); }

Direction firstStrongDirection(const QString &text, Direction fallback) {
  for (const Kind k : kindsOf(text)) {
    if (k == Kind::left) return Direction::leftToRight;
    if (k == Kind::right) return Direction::rightToLeft;
  }
  return fallback;
}

QString withoutStrayControls(const QString &text, QList<int> *keptFrom) {
  if (keptFrom) keptFrom->clear();
  bool any = false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= kFirstEmbeddingOrOverride && u <= kLastEmbeddingOrOverride) ||
        (u >= kLeftToRightIsolate && u <= kPopIsolate) || isMark(u) || zero_width::isZeroWidth(u)) {
      any = true;
      break;
    }
  }
  if (!any) {
    if (keptFrom)
      for (int i = 0; i < text.size(); ++i) keptFrom->append(i);
    return text;
  }
  const QVector<bool> stray = strayControls(text);
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (stray[i]) continue;
    out += text.at(i);
    if (keptFrom) keptFrom->append(i);
  }
  return out;
}

QString isolateRuns(const QString &given, Direction line) {
  const QString text = withoutStrayControls(given);
  const QList<Run> runs = opposingRuns(text, line);
  if (runs.isEmpty()) return text;
  const bool rtl = line == Direction::rightToLeft;
  const QChar open(rtl ? kLeftToRightIsolate : kRightToLeftIsolate);
  QString out;
  out.reserve(text.size() + 4 * runs.size());
  int at = 0;
  for (const Run &run : runs) {
    out += QStringView(text).mid(at, run.start - at);
    out += open;
    // Inside an Arabic phrase of an English line, its own English words are runs again
    // ("... 2 MRQ من 5 ..."); each inner run is shorter, so this ends.
    const QString inner =
        isolateRuns(text.mid(run.start, run.length), rtl ? Direction::leftToRight : Direction::rightToLeft);
    out += rtl ? keptWhole(inner) : inner;
    out += QChar(kPopIsolate);
    at = run.start + run.length;
  }
  out += QStringView(text).mid(at);
  return out;
}

QString rightToLeftLine(const QString &text) { return withMark(text, Direction::rightToLeft); }

QString leftToRightLine(const QString &text) { return withMark(text, Direction::leftToRight); }

QString ownDirectionLine(const QString &text) {
  return firstStrongDirection(text, Direction::rightToLeft) == Direction::leftToRight ? leftToRightLine(text)
                                                                                      : rightToLeftLine(text);
}

QString rightToLeftMark(const QString &text) {
  return text.isEmpty() ? text : QChar(kRightToLeftMark) + withoutStrayControls(text);
}

QString isolateRightToLeft(const QString &text) {
  return text.isEmpty() ? text : QChar(kRightToLeftIsolate) + withoutStrayControls(text) + QChar(kPopIsolate);
}

QString isolateLeftToRight(const QString &text) {
  return text.isEmpty() ? text : QChar(kLeftToRightIsolate) + withoutStrayControls(text) + QChar(kPopIsolate);
}

QString isolateOwnDirection(const QString &text) {
  if (text.isEmpty()) return text;
  const Direction own = firstStrongDirection(text, Direction::rightToLeft);
  return QChar(own == Direction::leftToRight ? kLeftToRightIsolate : kRightToLeftIsolate) + isolateRuns(text, own) +
         QChar(kPopIsolate);
}

QString rightToLeftButtonText(const QString &text) {
  QString line = rightToLeftLine(text);
  return line.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace bidi
