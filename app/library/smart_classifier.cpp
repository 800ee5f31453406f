/*
 * Sorts library files by grade, term and kind by looking for known words in their texts. Texts are
 * first folded by normalize, which remembers its answers per thread, so that spelling variants
 * compare equal. term and kind run word tables, grade runs regular expressions and then plain
 * stage words, and matchesKind consults a table of chips. In kind and grade the order of the rules
 * settles ties, so moving a rule changes results. The static tables are built at first use and
 * only read afterwards.
 */
#include "library/smart_classifier.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "library/post.h"
#include "platform/core/arabic_search_form.h"
#include "platform/core/ecma_regex.h"

namespace {

constexpr int kNormMemoLimit = 4000;

// Each thread has its own table, so lookups need no lock.
QHash<QString, QString> &normMemo() {
  thread_local QHash<QString, QString> memo;
  return memo;
}

// The text that last missed the memo, with its folded form. It is replaced at each miss, so it
// still helps when the memo takes no more entries.
struct LastFolded {
  bool valid = false;
  QString text;
  QString folded;
};

LastFolded &lastFolded() {
  thread_local LastFolded last;
  return last;
}

struct Ordinal {
  const char16_t *word;
  int number;
};

// The words are written in folded form, because they are compared with normalised text; the number
// is the year within a stage.
const QList<Ordinal> &ordinals() {
  static const QList<Ordinal> table{{u"الاول", 1},   {u"الاولي", 1},  {u"اول", 1},     {u"اولي", 1},  {u"الثاني", 2},
                                    {u"الثانيه", 2}, {u"ثاني", 2},    {u"ثانيه", 2},   {u"تاني", 2},  {u"تانيه", 2},
                                    {u"الثالث", 3},  {u"الثالثه", 3}, {u"ثالث", 3},    {u"ثالثه", 3}, {u"تالت", 3},
                                    {u"تالته", 3},   {u"الرابع", 4},  {u"الرابعه", 4}, {u"رابع", 4},  {u"رابعه", 4},
                                    {u"الخامس", 5},  {u"الخامسه", 5}, {u"خامس", 5},    {u"خامسه", 5}, {u"السادس", 6},
                                    {u"السادسه", 6}, {u"سادس", 6},    {u"سادسه", 6},   {u"first", 1}, {u"second", 2},
                                    {u"third", 3},   {u"fourth", 4},  {u"fifth", 5},   {u"sixth", 6}};
  return table;
}

// A short word may stand before a longer one that begins with it, as "الاول" before "الاولي": what
// follows the group fails to match and the next alternative is tried. The words enter the pattern
// unescaped, so none may hold a character special to regular expressions.
QString ordinalAlternatives() {
  QStringList words;
  for (const Ordinal &o : ordinals()) words << QString::fromUtf16(o.word);
  return words.join(QLatin1Char('|'));
}

// Table words give their number, digits their value and anything else 0. The patterns in grade
// capture only table words or 1 to 6 for this call, so 0 does not arise there.
int numberOf(const QString &word) {
  for (const Ordinal &o : ordinals()) {
    if (word == QString::fromUtf16(o.word)) return o.number;
  }
  bool ok = false;
  const int digit = word.toInt(&ok);
  return ok ? digit : 0;
}

// Builds a grade id from the stage's letter and the year: 2 with "اعدادي" gives "m2". An unknown
// stage, or an id the grade list does not hold, gives no grade.
std::optional<GradeDef> resolveGrade(int number, const QString &stage) {
  QString prefix;
  if (stage.contains(u"ابتدا") || stage.startsWith(QLatin1String("prim")) || stage == u"ب") {
    prefix = QStringLiteral("p");
  } else if (stage.contains(u"اعداد") || stage.startsWith(QLatin1String("prep")) || stage == u"ع") {
    prefix = QStringLiteral("m");
  } else if (stage.contains(u"ثانو") || stage.contains(u"بكالوريا") || stage.startsWith(QLatin1String("sec")) ||
             stage == u"ث") {
    prefix = QStringLiteral("s");
  } else {
    return std::nullopt;
  }
  return libraryGradeById(prefix + QString::number(number));
}

// Qt's search prepares a hashed scan on every call; on texts as short as a file's title and
// labels, searching for the word's first letter and comparing there takes half the time.
bool holds(QStringView text, std::u16string_view word) {
  return std::u16string_view(text.utf16(), size_t(text.size())).find(word) != std::u16string_view::npos;
}

QStringList keywords(std::initializer_list<const char16_t *> words) {
  QStringList list;
  for (const char16_t *w : words) list << QString::fromUtf16(w);
  return list;
}

// The keywords as SmartClassifier::any compares them, folded once instead of at every file.
QStringList foldedKeywords(std::initializer_list<const char16_t *> words) {
  QStringList list;
  // The unmemoised call keeps these fixed words from taking up places in the memo.
  for (const char16_t *w : words) list << text::arabicSearchFormUnmemoised(QString::fromUtf16(w));
  return list;
}

// Which of some rules' words a text holds, in one pass over the text: only where a letter could
// begin a word are the words that begin with that very letter compared. A pattern of all the
// words, a search for each, and a test of every word wherever any word could begin all cost
// several times as much on a title and its labels.
class WordRules {
 public:
  // The rules in order, each a list of words.
  WordRules(std::initializer_list<QStringList> rules) {
    // A rule's number is its bit in a 32-bit mask, so a table can hold at most 32 rules.
    int rule = 0;
    for (const QStringList &words : rules) {
      for (const QString &w : words) {
        if (w.isEmpty())
          always_ |= 1u << rule;
        else
          words_.push_back({w, rule});
      }
      ++rule;
    }
    // Sorting by slot puts the words of one slot side by side, so that a begin and an end index
    // describe them.
    std::stable_sort(words_.begin(), words_.end(),
                     [](const Word &a, const Word &b) { return slot(a.first()) < slot(b.first()); });
    // Going backwards leaves a slot's lowest index in begin_, going forwards leaves one past its
    // highest in end_. A slot without words keeps 0 and 0, an empty range. The indices have 16
    // bits, which limits a table to 65,535 words.
    for (size_t i = words_.size(); i-- > 0;) begin_[slot(words_[i].first())] = static_cast<quint16>(i);
    for (size_t i = 0; i < words_.size(); ++i) end_[slot(words_[i].first())] = static_cast<quint16>(i + 1);
  }

  // A bit for each rule with a word in the text (rule 0 the lowest bit).
  quint32 rulesIn(const QString &text) const {
    quint32 found = always_;
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
      const size_t s = slot(chars[at]);
      for (quint16 i = begin_[s]; i < end_[s]; ++i) {
        const Word &w = words_[i];
        // Passes over rules already found, words whose first letter merely shares the slot, and
        // words longer than the rest of the text. The length test keeps the comparison below
        // inside the text.
        if (found & (1u << w.rule) || w.first() != chars[at] || w.text.size() > size - at) continue;
        if (std::equal(w.text.cbegin() + 1, w.text.cend(), text.cbegin() + at + 1)) found |= 1u << w.rule;
      }
    }
    return found;
  }

  // The first rule with a word in the text, -1 for none.
  int firstRuleIn(const QString &text) const {
    const quint32 found = rulesIn(text);
    return found ? std::countr_zero(found) : -1;
  }

 private:
  struct Word {
    QString text;
    int rule;
    char16_t first() const { return text.front().unicode(); }
  };
  // The low ten bits of the letter: alef, U+0627, falls in slot 0x227. Letters 0x400 apart share a
  // slot, which is why rulesIn compares the first letter again.
  static size_t slot(char16_t c) { return c & 0x3FF; }
  std::vector<Word> words_;
  std::array<quint16, 0x400> begin_{}, end_{};  // the words whose first letter falls in a slot
  quint32 always_ = 0;                          // rules with an empty word: every text holds it
};

// Expects a folded label and returns the kind of the earliest rule it meets, or an empty text.
// "كتاب قواعد" meets rules 2 and 6 and gives "قواعد". The kinds array must keep the order of the
// rules.
QString labelKind(const QString &label) {
  // The label's words are compared as they are written here, in the folded form.
  static const WordRules rules{
      keywords({u"امتحان", u"اختبار", u"exam", u"test"}),
      keywords({u"مراجع", u"revision"}),
      keywords({u"قواعد", u"جرامر", u"grammar"}),
      keywords({u"كلمات", u"مفردات", u"vocab", u"فردات"}),
      keywords({u"براجراف", u"paragraph", u"تعبير", u"writing", u"essay", u"ايسيه"}),
      keywords({u"شرح وتدريبات", u"شرح وتلخيص"}),
      keywords({u"كتاب", u"كتب", u"معاصر", u"جيم", u"عمالقه", u"step ahead", u"bit by bit", u"بروفيشنال"}),
      keywords({u"قص", u"رواي", u"story", u"novel"}),
      keywords({u"مذكر", u"ملزم", u"booklet"}),
  };
  static const char16_t *const kinds[] = {u"امتحانات", u"مراجعات",    u"قواعد", u"كلمات", u"براجراف",
                                          u"شرح",      u"كتب خارجية", u"قصص",   u"مذكرات"};
  constexpr int explanation = 5;  // a label that is just "شرح" names it too
  quint32 found = rules.rulesIn(label);
  // Equality matters here: a containment test would take "شرح كتاب" for an explanation before its
  // book rule is reached.
  if (label == u"شرح") found |= 1u << explanation;
  return found ? QString::fromUtf16(kinds[std::countr_zero(found)]) : QString();
}

// The label and text tests of one kind chip; the keywords are already in normalised form.
struct ChipTests {
  QStringList chips;
  QStringList labelWords;
  QStringList textWords;
  bool explanation = false;  // the label must equal "شرح" or hold one of the label words
};

// A kind's text words can be narrower than its label words: a label with "كتاب" is enough for the
// books chip, while a title needs one of the text words, such as "كتاب خارجي".
const QList<ChipTests> &chipTests() {
  static const QList<ChipTests> table{
      {keywords({u"مذكرات", u"مذكره"}), keywords({u"مذكر", u"ملزم", u"booklet"}),
       keywords({u"مذكر", u"ملزم", u"بوكليت", u"booklet"})},
      {keywords({u"امتحانات", u"امتحان", u"اختبارات", u"اختبار"}),
       keywords({u"امتحان", u"اختبار", u"exam", u"test", u"تقييم"}),
       keywords({u"امتحان", u"اختبار", u"exam", u"test", u"تقييم"})},
      {keywords({u"مراجعات", u"مراجعه"}), keywords({u"مراجع", u"revision", u"ليله الامتحان"}),
       keywords({u"مراجع", u"revision", u"ليله الامتحان"})},
      {keywords({u"قواعد", u"جرامر"}), keywords({u"قواعد", u"جرامر", u"grammar", u"اشتقاق", u"ازمنه"}),
       keywords({u"قواعد", u"جرامر", u"grammar"})},
      {keywords({u"كلمات", u"مفردات"}), keywords({u"كلمات", u"مفردات", u"vocab", u"فردات"}),
       keywords({u"كلمات", u"مفردات", u"vocab"})},
      {keywords({u"براجراف", u"براجرافات"}),
       keywords({u"براجراف", u"paragraph", u"تعبير", u"كتابه", u"essay", u"writing", u"ايسيه"}),
       keywords({u"براجراف", u"paragraph", u"تعبير", u"essay", u"writing", u"ايسيه"})},
      {keywords({u"شرح"}), keywords({u"شرح وتدريبات", u"شرح وتلخيص"}), keywords({u"شرح", u"توضيح"}), true},
      {keywords({u"كتب خارجيه", u"كتب", u"كتاب"}),
       keywords({u"كتاب", u"كتب", u"معاصر", u"جيم", u"عمالقه", u"اضواء", u"step ahead", u"bit by bit", u"بروفيشنال"}),
       keywords({u"كتاب خارجي", u"المعاصر", u"كتاب جيم", u"العمالقه", u"اضواء", u"step ahead", u"bit by bit",
                 u"بروفيشنال"})},
      {keywords({u"قصص", u"قصه", u"روايات", u"روايه"}), keywords({u"قص", u"رواي", u"story", u"novel"}),
       keywords({u"قصه", u"قصص", u"روايه", u"روايات", u"story", u"novel"})},
  };
  return table;
}

bool containsOne(const QString &text, const QStringList &words) {
  for (const QString &w : words) {
    if (holds(text, std::u16string_view(reinterpret_cast<const char16_t *>(w.utf16()), size_t(w.size())))) return true;
  }
  return false;
}

}  // namespace

std::optional<GradeDef> libraryGradeById(const QString &gradeId) {
  for (const GradeDef &g : libraryGrades()) {
    if (g.gradeId == gradeId) return g;
  }
  return std::nullopt;
}

QString SmartClassifier::normalize(const QString &text) {
  if (text.isEmpty()) return text;
  // A file's classification text is folded for its grade, term and kind in turn: the last
  // answer serves the next asks for it once the memo is full of other files' texts.
  LastFolded &last = lastFolded();
  if (last.valid && last.text == text) return last.folded;
  auto &memo = normMemo();
  // A hit leaves last untouched, so a text kept only there survives lookups of memoised texts in
  // between.
  if (auto it = memo.constFind(text); it != memo.constEnd()) return *it;
  QString folded = text::arabicSearchFormUnmemoised(text);
  if (memo.size() < kNormMemoLimit) memo.insert(text, folded);
  last = {true, text, folded};
  return folded;
}

// Both stores are emptied together, because either one alone would still hold texts. Only the
// calling thread's stores are reached.
void SmartClassifier::clearThreadMemo() {
  normMemo().clear();
  lastFolded() = {};
}

int SmartClassifier::memoSizeForTesting() { return static_cast<int>(normMemo().size()); }

// Keywords are folded through the memo at each call, so they may come in any spelling but can take
// up places in it. An empty keyword is found in every text.
bool SmartClassifier::any(const QString &normalizedText, const QStringList &words) {
  for (const QString &w : words) {
    if (normalizedText.contains(normalize(w))) return true;
  }
  return false;
}

// First-term words set bit 0 and second-term words bit 1. Exactly one set bit names a term; a text
// with both, such as "term 1 term 2", or with neither, counts for all terms.
QString SmartClassifier::term(const QString &text) {
  static const QStringList first =
      foldedKeywords({u"الترم الاول", u"الترم الاولي", u"ترم اول", u"ترم اولي", u"الفصل الدراسي الاول", u"term 1",
                      u"term1", u"first term", u"first semester", u"semester 1", u"اكتوبر", u"نوفمبر", u"شهر اكتوبر",
                      u"شهر نوفمبر", u"october", u"november"});
  static const QStringList second =
      foldedKeywords({u"الترم الثاني", u"الترم التاني", u"ترم ثاني", u"ترم تاني", u"الفصل الدراسي الثاني", u"term 2",
                      u"term2", u"second term", u"second semester", u"semester 2", u"فبراير", u"مارس", u"ابريل",
                      u"شهر فبراير", u"شهر مارس", u"شهر ابريل", u"february", u"march", u"april"});
  static const WordRules terms{first, second};
  const quint32 found = terms.rulesIn(normalize(text));
  const bool one = found & 1u;
  const bool two = found & 2u;
  if (one && !two) return QStringLiteral(u"الترم الأول");
  if (two && !one) return QStringLiteral(u"الترم الثاني");
  return QStringLiteral(u"الكل");
}

// The first label in list order that meets a rule decides, even if a later label meets an earlier
// rule. The text is searched only when no label names a kind, and by rules in another order than
// those for labels.
QString SmartClassifier::kind(const QString &text, const QStringList &labels) {
  for (const QString &label : labels) {
    QString k = labelKind(normalize(label));
    if (!k.isEmpty()) return k;
  }
  // A text with "كتاب خارجي" also holds "كتاب", so the rule for outside books must stay ahead of
  // the last one. The kinds array follows the same order.
  static const WordRules rules{
      foldedKeywords({u"امتحان", u"اختبار", u"exam", u"test", u"تقييم"}),
      foldedKeywords({u"مراجعه", u"مراجعات", u"revision"}),
      foldedKeywords({u"قواعد", u"جرامر", u"grammar"}),
      foldedKeywords({u"كلمات", u"مفردات", u"vocabulary", u"vocab"}),
      foldedKeywords({u"براجراف", u"براجرافات", u"paragraph", u"تعبير", u"writing", u"essay"}),
      foldedKeywords({u"شرح"}),
      foldedKeywords({u"كتاب خارجي", u"كتب خارجيه", u"المعاصر", u"الاضواء", u"gem", u"bit by bit", u"step ahead",
                      u"العمالقه", u"بروفيشنال"}),
      foldedKeywords({u"مذكره", u"مذكرات", u"ملزمه", u"booklet"}),
      foldedKeywords({u"قصه", u"قصص", u"story", u"stories", u"روايه", u"روايات", u"novel"}),
      foldedKeywords({u"كتاب", u"كتب", u"book"}),
  };
  static const char16_t *const kinds[] = {u"امتحانات", u"مراجعات",    u"قواعد",  u"كلمات", u"براجراف",
                                          u"شرح",      u"كتب خارجية", u"مذكرات", u"قصص",   u"كتب"};
  if (const int rule = rules.firstRuleIn(normalize(text)); rule >= 0) return QString::fromUtf16(kinds[rule]);
  return QStringLiteral(u"مذكرات");
}

// Goes from the most exact clue to the vaguest: kindergarten, a stage with its year, a stage
// alone, then words of general courses. "الصف الثاني الإعدادي" is folded, yields "الثاني" and
// "اعدادي", and so gives the id "m2".
std::optional<GradeDef> SmartClassifier::grade(const QString &text) {
  static const QRegularExpression kg1 =
      text::ecmaRegex(QStringLiteral(u"\\bkg\\s*1\\b|كي\\s*جي\\s*1|كيجي\\s*1|روضه\\s*1|روضه\\s*اولي"));
  static const QRegularExpression kg2 =
      text::ecmaRegex(QStringLiteral(u"\\bkg\\s*2\\b|كي\\s*جي\\s*2|كيجي\\s*2|روضه\\s*2|روضه\\s*ثانيه|روضه\\s*تانيه"));
  static const QRegularExpression arabicStage =
      text::ecmaRegex(QStringLiteral(u"(?:الصف\\s+)?(") + ordinalAlternatives() +
                      QStringLiteral(u"|[1-6])\\s*(?:ال)?(ابتدائي|ابتدائيه|اعدادي|اعداديه|ثانوي|ثانويه|بكالوريا)"));
  static const QRegularExpression englishStage =
      text::ecmaRegex(QStringLiteral("\\b(primary|prim|preparatory|prep|secondary|sec)\\s*[-:]?\\s*([1-6])\\b"));
  static const QRegularExpression ordinalEnglish =
      text::ecmaRegex(QStringLiteral("\\b(") + ordinalAlternatives() +
                      QStringLiteral(")\\s+(?:grade\\s+)?(primary|preparatory|secondary)\\b"));
  // A lone stage letter counts only when a space or the end of the text follows: "2 ع" gives "m2",
  // while "2 عربي" does not match.
  static const QRegularExpression stageLetter =
      text::ecmaRegex(QStringLiteral(u"(?:^|\\s)([1-6])\\s*([بعث])(?:\\s|$)"));
  static const QRegularExpression foundation =
      text::ecmaRegex(QStringLiteral(u"تاسيس|تأسيس|مهارات|فونكس|phonics|grammar|قواعد عامه|كورس"));

  const QString n = normalize(text);
  if (kg1.match(n).hasMatch()) return libraryGradeById(QStringLiteral("kg1"));
  if (kg2.match(n).hasMatch()) return libraryGradeById(QStringLiteral("kg2"));
  // The first pattern that matches decides, even when its grade is not in the list; the looser
  // tests below are then not reached.
  for (const QRegularExpression *numbered : {&arabicStage, &englishStage, &ordinalEnglish, &stageLetter}) {
    const QRegularExpressionMatch m = numbered->match(n);
    if (!m.hasMatch()) continue;
    // Only this pattern captures the stage first and the year second.
    if (numbered == &englishStage) return resolveGrade(m.captured(2).toInt(), m.captured(1));
    return resolveGrade(numberOf(m.captured(1)), m.captured(2));
  }
  // A stage named without a year that the patterns can read stands for its first year. A text
  // naming several stages goes to the one tested first, starting with preparatory.
  if (n.contains(u"اعداد") || n.contains(QLatin1String("prep"))) return libraryGradeById(QStringLiteral("m1"));
  if (n.contains(u"ابتدائ") || n.contains(QLatin1String("prim"))) return libraryGradeById(QStringLiteral("p1"));
  if (n.contains(u"ثانو") || n.contains(u"بكالوريا") || n.contains(QLatin1String("sec")))
    return libraryGradeById(QStringLiteral("s1"));
  if (foundation.match(n).hasMatch()) {
    // If the list has no "general" entry, its last grade is used instead, so the list must not be
    // empty.
    if (auto general = libraryGradeById(QStringLiteral("general"))) return general;
    return libraryGrades().last();
  }
  return std::nullopt;
}

// Accepts the "الكل" chip at once, then a stored kind equal to the chip. A chip found in the table
// is decided there, by single labels and then by title and labels together. Only a chip outside
// the table reaches the plain search at the end.
bool SmartClassifier::matchesKind(const Post &post, const QString &chip) {
  if (chip == u"الكل") return true;
  const QString c = normalize(chip);
  if (normalize(post.kind) == c) return true;
  QStringList labels;
  for (const QString &l : post.labels) labels << normalize(l);
  // The spaces keep the end of one text and the start of the next from running together into a
  // keyword.
  const QString text = normalize(post.title) + QLatin1Char(' ') + labels.join(QLatin1Char(' '));
  for (const ChipTests &tests : chipTests()) {
    if (!tests.chips.contains(c)) continue;
    for (const QString &label : labels) {
      if (tests.explanation && label == u"شرح") return true;
      if (containsOne(label, tests.labelWords)) return true;
    }
    return containsOne(text, tests.textWords);
  }
  // Here the folded chip itself is the word looked for; an empty chip therefore matches every
  // post.
  for (const QString &label : labels) {
    if (label.contains(c)) return true;
  }
  return text.contains(c);
}
