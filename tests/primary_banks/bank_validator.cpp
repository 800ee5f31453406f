#include "bank_validator.h"

#include <QRegularExpression>
#include <QSet>

namespace {

constexpr int kBlankLength = 24;

// Collects problems with the place they were found.
class Report {
 public:
  explicit Report(QStringList &out) : out_(out) {}
  void at(const QString &where) { where_ = where; }
  void check(bool ok, const QString &what) {
    if (!ok) out_ << where_ + QStringLiteral(": ") + what;
  }

 private:
  QStringList &out_;
  QString where_;
};

QString text(const Json &item, const char *key) {
  auto it = item.find(key);
  return it != item.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QStringList keysOf(const Json &item) {
  QStringList keys;
  if (item.is_object()) {
    for (auto it = item.begin(); it != item.end(); ++it) keys << QString::fromStdString(it.key());
  }
  return keys;
}

QStringList strings(const Json &item, const char *key) {
  QStringList out;
  auto it = item.find(key);
  if (it == item.end() || !it->is_array()) return out;
  for (const Json &v : *it) out << (v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString());
  return out;
}

int arraySize(const Json &item, const char *key) {
  auto it = item.find(key);
  return it != item.end() && it->is_array() ? int(it->size()) : -1;
}

bool inRange(const QString &s, LengthRange r) { return s.size() >= r.min && s.size() <= r.max; }

QString rangeText(const QString &s, LengthRange r) {
  return QStringLiteral("length %1 outside %2-%3").arg(s.size()).arg(r.min).arg(r.max);
}

// Every run of two or more full stops is a blank and must be exactly 24 long.
struct Blank {
  int start;
  int length;
};

QList<Blank> blanksIn(const QString &s) {
  QList<Blank> out;
  static const QRegularExpression runs(QStringLiteral("\\.{2,}"));
  for (auto it = runs.globalMatch(s); it.hasNext();) {
    auto m = it.next();
    out << Blank{int(m.capturedStart()), int(m.capturedLength())};
  }
  return out;
}

// Texts are trimmed, single-spaced and free of unexpanded markers, at any depth.
void checkTexts(Report &r, const Json &value, const QString &key = {}) {
  if (value.is_string()) {
    const QString s = QString::fromStdString(value.get<std::string>());
    r.check(!s.isEmpty(), key + QStringLiteral(" is empty"));
    r.check(s == s.trimmed(), key + QStringLiteral(" has outer spaces"));
    r.check(!s.contains(QStringLiteral("  ")), key + QStringLiteral(" has a double space"));
    r.check(!s.contains(QLatin1Char('_')) && !s.contains(QLatin1Char('\n')),
            key + QStringLiteral(" has a marker or line break"));
  } else if (value.is_array()) {
    for (const Json &v : value) checkTexts(r, v, key);
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) checkTexts(r, it.value(), QString::fromStdString(it.key()));
  } else {
    r.check(!value.is_null(), key + QStringLiteral(" is null"));
  }
}

void checkKeys(Report &r, const Json &item, const QStringList &keys) {
  r.check(keysOf(item) == keys, QStringLiteral("keys [%1], expected [%2]").arg(keysOf(item).join(','), keys.join(',')));
  checkTexts(r, item);
}

void checkBlankSpacing(Report &r, const QString &s, int start, int length, bool semicolonAllowed, int *semicolons) {
  const QChar after = start + length < s.size() ? s.at(start + length) : QChar();
  const bool semicolon = after == QLatin1Char(';');
  if (semicolon) ++*semicolons;
  r.check(after == QLatin1Char(' ') || (semicolon && semicolonAllowed),
          QStringLiteral("blank not followed by a space"));
  r.check(start == 0 || s.at(start - 1) == QLatin1Char(' '), QStringLiteral("blank not preceded by a space"));
}

struct GradeTally {
  QSet<QString> vocabulary;
  QSet<QString> mcqQuestions;
  int falseStatements = 0;
  int boxInBlankOrder = 0;
  int fullStopEnds = 0;
  int questionEnds = 0;
  int twoWordBrackets = 0;
  int openingBlanks = 0;
  int semicolons = 0;
};

class UnitChecker {
 public:
  UnitChecker(Report &r, const GradeExpectation &g, const UnitExpectation &u, int number, GradeTally &t)
      : r_(r), g_(g), u_(u), number_(number), prefix_(QStringLiteral("%1 unit %2").arg(g.gradeId).arg(number)), t_(t) {}

  void run(const ModernUnitData &unit) {
    where(QStringLiteral("record"));
    r_.check(unit.gradeId == g_.gradeId, QStringLiteral("grade id ") + unit.gradeId);
    r_.check(unit.gradeNameAr == g_.gradeNameAr, QStringLiteral("Arabic grade name"));
    r_.check(unit.curriculumTitle == g_.curriculumTitle, QStringLiteral("curriculum title"));
    r_.check(unit.schoolType == SchoolType::government, QStringLiteral("school type"));
    r_.check(unit.unitNumber == number_, QStringLiteral("unit number %1").arg(unit.unitNumber));
    r_.check(unit.unitTitleEn == u_.titleEn, QStringLiteral("English title ") + unit.unitTitleEn);
    r_.check(unit.unitTitleAr == u_.titleAr, QStringLiteral("Arabic title ") + unit.unitTitleAr);
    r_.check(unit.grammarTitle == u_.grammar, QStringLiteral("grammar title ") + unit.grammarTitle);
    r_.check(unit.reorderPool.isEmpty() && unit.mrqPool.isEmpty() && unit.translationPool.isEmpty(),
             QStringLiteral("reorder, multi-select and translation pools must be empty"));
    vocabulary(unit);
    listening(unit.listening);
    mcqPool(unit.mcqs);
    boxFill(unit.boxFill);
    passages(unit.passages);
    brackets(unit.brackets);
    punctuation(unit.punctuation);
    writing(unit.writing);
  }

 private:
  void where(const QString &what) { r_.at(prefix_ + QStringLiteral(" ") + what); }

  void count(const char *pool, qsizetype actual, qsizetype wanted) {
    where(QString::fromLatin1(pool));
    r_.check(actual == wanted, QStringLiteral("%1 items, expected %2").arg(actual).arg(wanted));
  }

  void vocabulary(const ModernUnitData &unit) {
    count("vocabulary", unit.vocabulary.size(), u_.vocabulary);
    QSet<QString> seen;
    for (const QString &word : unit.vocabulary) {
      r_.check(!word.isEmpty() && word == word.trimmed(), QStringLiteral("bad entry '%1'").arg(word));
      r_.check(!seen.contains(word), QStringLiteral("repeated entry ") + word);
      if (g_.vocabularyUniqueInGrade)
        r_.check(!t_.vocabulary.contains(word), QStringLiteral("entry repeated in grade ") + word);
      seen << word;
      t_.vocabulary << word;
    }
    for (int i = 0; i < u_.vocabularyHead.size(); ++i) {
      r_.check(unit.vocabulary.value(i) == u_.vocabularyHead[i],
               QStringLiteral("entry %1 must be ").arg(i + 1) + u_.vocabularyHead[i]);
    }
    if (!u_.vocabularyTail.isEmpty()) {
      r_.check(!unit.vocabulary.isEmpty() && unit.vocabulary.last() == u_.vocabularyTail,
               QStringLiteral("last entry must be ") + u_.vocabularyTail);
    }
  }

  void listening(const QList<Json> &groups) {
    count("listening", groups.size(), u_.listening.size());
    for (int i = 0; i < groups.size(); ++i) {
      const Json &g = groups[i];
      where(QStringLiteral("listening %1").arg(i + 1));
      checkKeys(r_, g, {"name", "material", "questions"});
      r_.check(text(g, "name") == u_.listening.value(i), QStringLiteral("name ") + text(g, "name"));
      r_.check(inRange(text(g, "material"), g_.script), rangeText(text(g, "material"), g_.script));
      r_.check(arraySize(g, "questions") == 4, QStringLiteral("needs 4 statements"));
      int falses = 0;
      if (arraySize(g, "questions") > 0) {
        for (const Json &q : g["questions"]) {
          checkKeys(r_, q, {"q", "ans"});
          const QString ans = text(q, "ans");
          r_.check(ans == QLatin1String("True") || ans == QLatin1String("False"), QStringLiteral("answer ") + ans);
          if (ans == QLatin1String("False")) ++falses;
        }
      }
      if (g_.oneOrTwoFalsePerGroup)
        r_.check(falses == 1 || falses == 2, QStringLiteral("%1 False statements").arg(falses));
      t_.falseStatements += falses;
    }
  }

  void mcq(const Json &item, const QStringList &keys, bool direct) {
    checkKeys(r_, item, keys);
    const QString q = text(item, "q");
    const auto blanks = blanksIn(q);
    if (direct) {
      r_.check(blanks.isEmpty() && q.endsWith(QLatin1Char('?')),
               QStringLiteral("a direct question has no blank and ends in '?'"));
    } else {
      r_.check(blanks.size() == 1, QStringLiteral("%1 blanks in the question").arg(blanks.size()));
    }
    for (const Blank &b : blanks) {
      r_.check(b.length == kBlankLength, QStringLiteral("blank of %1 full stops").arg(b.length));
      if (g_.blankSpacing) {
        checkBlankSpacing(r_, q, b.start, b.length, number_ == g_.semicolonBlankUnit, &t_.semicolons);
        if (b.start == 0) ++t_.openingBlanks;
      }
    }
    const QStringList options = strings(item, "options");
    r_.check(options.size() == 4, QStringLiteral("%1 options").arg(options.size()));
    r_.check(QSet<QString>(options.begin(), options.end()).size() == options.size(), QStringLiteral("repeated option"));
    auto correct = item.find("correct");
    r_.check(correct != item.end() && correct->is_number_integer() && correct->get<int>() == 0,
             QStringLiteral("correct must be 0"));
  }

  void mcqPool(const QList<Json> &items) {
    count("mcqs", items.size(), u_.mcqs);
    static const QHash<QChar, QString> tags = {
        {'A', "[Assessment]"}, {'S', "[SB]"}, {'G', "[Grammar]"}, {'O', "[Official Exam]"}};
    const QStringList keys =
        u_.tags.isEmpty() ? QStringList{"q", "options", "correct"} : QStringList{"q", "options", "correct", "tag"};
    for (int i = 0; i < items.size(); ++i) {
      where(QStringLiteral("mcq %1").arg(i + 1));
      mcq(items[i], keys, u_.lastMcqDirect && i == items.size() - 1);
      if (!u_.tags.isEmpty()) {
        r_.check(text(items[i], "tag") == tags.value(i < u_.tags.size() ? u_.tags.at(i) : QChar()),
                 QStringLiteral("tag ") + text(items[i], "tag"));
      }
      const QString q = text(items[i], "q");
      r_.check(!t_.mcqQuestions.contains(q), QStringLiteral("question repeated in grade"));
      t_.mcqQuestions << q;
    }
  }

  void boxFill(const QList<Json> &models) {
    count("boxFill", models.size(), u_.boxFill.size());
    static const QRegularExpression numbered(QStringLiteral("\\((\\d+)\\)(\\.+)"));
    for (int i = 0; i < models.size(); ++i) {
      const Json &m = models[i];
      const int wanted = u_.boxBlanks.value(i);
      where(QStringLiteral("boxFill %1").arg(i + 1));
      checkKeys(r_, m, {"name", "box", "text", "answers"});
      r_.check(text(m, "name") == u_.boxFill.value(i), QStringLiteral("name ") + text(m, "name"));
      const QString body = text(m, "text");
      r_.check(inRange(body, g_.boxText), rangeText(body, g_.boxText));
      const auto blanks = blanksIn(body);
      r_.check(blanks.size() == wanted, QStringLiteral("%1 blanks, expected %2").arg(blanks.size()).arg(wanted));
      int n = 0;
      for (auto it = numbered.globalMatch(body); it.hasNext();) {
        auto match = it.next();
        ++n;
        r_.check(match.captured(1).toInt() == n,
                 QStringLiteral("blank numbered %1 in place %2").arg(match.captured(1)).arg(n));
        r_.check(match.capturedLength(2) == kBlankLength,
                 QStringLiteral("blank of %1 full stops").arg(match.capturedLength(2)));
        if (g_.blankSpacing) {
          const int start = int(match.capturedStart());
          r_.check(start == 0 || body.at(start - 1) == QLatin1Char(' '),
                   QStringLiteral("numbered blank not preceded by a space"));
          const int end = int(match.capturedEnd());
          r_.check(end < body.size() && body.at(end) == QLatin1Char(' '),
                   QStringLiteral("blank not followed by a space"));
        }
      }
      r_.check(n == blanks.size(), QStringLiteral("every blank needs its number"));
      const QStringList box = strings(m, "box");
      const QStringList answers = strings(m, "answers");
      r_.check(box.size() == 5, QStringLiteral("box of %1 words").arg(box.size()));
      r_.check(QSet<QString>(box.begin(), box.end()).size() == box.size(), QStringLiteral("repeated box word"));
      r_.check(answers.size() == wanted, QStringLiteral("%1 answers").arg(answers.size()));
      r_.check(QSet<QString>(answers.begin(), answers.end()).size() == answers.size(),
               QStringLiteral("repeated answer"));
      QList<int> places;
      for (const QString &a : answers) {
        r_.check(box.contains(a), QStringLiteral("answer not in box: ") + a);
        places << int(box.indexOf(a));
      }
      r_.check(box.size() - answers.size() == 5 - wanted, QStringLiteral("wrong number of distractors"));
      if (std::is_sorted(places.begin(), places.end())) ++t_.boxInBlankOrder;
    }
  }

  void passages(const QList<Json> &items) {
    count("passages", items.size(), u_.passages.size());
    for (int i = 0; i < items.size(); ++i) {
      const Json &p = items[i];
      where(QStringLiteral("passage %1").arg(i + 1));
      checkKeys(r_, p, {"title", "passage", "mcqs", "open"});
      r_.check(text(p, "title") == u_.passages.value(i), QStringLiteral("title ") + text(p, "title"));
      r_.check(inRange(text(p, "passage"), g_.passage), rangeText(text(p, "passage"), g_.passage));
      r_.check(arraySize(p, "mcqs") == 2, QStringLiteral("needs 2 MCQs"));
      r_.check(arraySize(p, "open") == g_.openQuestions,
               QStringLiteral("needs %1 open questions").arg(g_.openQuestions));
      if (arraySize(p, "mcqs") > 0) {
        for (const Json &m : p["mcqs"]) mcq(m, {"q", "options", "correct"}, false);
      }
      if (arraySize(p, "open") > 0) {
        for (const Json &o : p["open"]) {
          checkKeys(r_, o, {"q", "ans"});
          r_.check(text(o, "q").endsWith(QLatin1Char('?')) && text(o, "ans").endsWith(QLatin1Char('.')),
                   QStringLiteral("open question ends in '?', its answer in '.'"));
        }
      }
    }
  }

  void brackets(const QList<Json> &items) {
    count("brackets", items.size(), u_.brackets);
    static const QRegularExpression form(QStringLiteral("^[^()]*\\( ([^() ][^()]*[^() ]|[^() ]) \\)[^()]*$"));
    int slashes = 0;
    for (int i = 0; i < items.size(); ++i) {
      where(QStringLiteral("bracket %1").arg(i + 1));
      checkKeys(r_, items[i], {"raw", "ans"});
      const auto m = form.match(text(items[i], "raw"));
      const QString ans = text(items[i], "ans");
      r_.check(m.hasMatch(), QStringLiteral("needs exactly one '( word )'"));
      r_.check(m.captured(1) != ans, QStringLiteral("answer repeats the wrong word"));
      const bool twoForms = ans.contains(QStringLiteral(" / "));
      if (twoForms) ++slashes;
      r_.check(!ans.contains(QLatin1Char('/')) || (twoForms && ans.count(QLatin1Char('/')) == 1),
               QStringLiteral("alternative forms are joined by ' / '"));
      if (g_.twoWordBracketAnswers >= 0) {
        const int words = int(ans.split(QLatin1Char(' ')).size());
        r_.check(words <= 2, QStringLiteral("answer of more than two words"));
        if (words == 2) ++t_.twoWordBrackets;
      }
    }
    r_.check(slashes == u_.slashBrackets,
             QStringLiteral("%1 answers with two forms, expected %2").arg(slashes).arg(u_.slashBrackets));
  }

  void punctuation(const QList<Json> &items) {
    count("punctuation", items.size(), u_.punctuation);
    static const QRegularExpression bare(QStringLiteral("^[a-z]+( [a-z]+)*$"));
    static const QRegularExpression marks(QStringLiteral("[.,?!'-]"));
    for (int i = 0; i < items.size(); ++i) {
      where(QStringLiteral("punctuation %1").arg(i + 1));
      checkKeys(r_, items[i], {"raw", "ans"});
      const QString raw = text(items[i], "raw");
      const QString ans = text(items[i], "ans");
      r_.check(bare.match(raw).hasMatch(), QStringLiteral("raw must be lower-case words and single spaces"));
      const QString words = QString(ans).toLower().replace(marks, QStringLiteral(" ")).simplified();
      r_.check(words == raw, QStringLiteral("answer words differ from raw"));
      r_.check(!ans.isEmpty() && ans.at(0).isUpper(), QStringLiteral("answer starts with a capital"));
      const bool stop = ans.endsWith(QLatin1Char('.'));
      const bool question = ans.endsWith(QLatin1Char('?'));
      r_.check(stop || question, QStringLiteral("answer ends in '.' or '?'"));
      t_.fullStopEnds += stop;
      t_.questionEnds += question;
      if (g_.punctuationFinalMarkOnly) {
        const QString inner = ans.left(ans.size() - 1);
        r_.check(!inner.contains(QRegularExpression(QStringLiteral("[.,?!-]"))),
                 QStringLiteral("only the final mark and apostrophes are restored"));
      }
    }
  }

  void writing(const QList<Json> &items) {
    count("writing", items.size(), u_.writing.size());
    for (int i = 0; i < items.size(); ++i) {
      where(QStringLiteral("writing %1").arg(i + 1));
      checkKeys(r_, items[i], {"title", "guiding", "sample"});
      r_.check(text(items[i], "title") == u_.writing.value(i), QStringLiteral("title ") + text(items[i], "title"));
      r_.check(arraySize(items[i], "guiding") == g_.guiding, QStringLiteral("needs %1 guide words").arg(g_.guiding));
      r_.check(inRange(text(items[i], "sample"), g_.sample), rangeText(text(items[i], "sample"), g_.sample));
    }
  }

  Report &r_;
  const GradeExpectation &g_;
  const UnitExpectation &u_;
  int number_;
  QString prefix_;
  GradeTally &t_;
};

// The scientist a unit presents is named by its listening test, listed in its vocabulary and
// the subject of one of its punctuation items.
void checkScientist(Report &r, const UnitExpectation &u, const ModernUnitData &unit) {
  if (!u.scientist) return;
  const QString name = unit.listening.isEmpty() ? QString() : text(unit.listening.first(), "name");
  QString scientist;
  for (const QString &v : unit.vocabulary) {
    if (name.endsWith(QStringLiteral(" ") + v)) scientist = v;
  }
  r.check(!scientist.isEmpty(), QStringLiteral("the listening test must name a scientist of the vocabulary"));
  bool subject = false;
  for (const Json &item : unit.punctuation)
    subject |= !scientist.isEmpty() && text(item, "raw").contains(scientist.toLower());
  r.check(subject, QStringLiteral("no punctuation item is about the scientist"));
}

}  // namespace

QStringList validateGrade(const GradeExpectation &expected, const UnitList &units) {
  QStringList problems;
  Report r(problems);
  r.at(expected.gradeId);
  r.check(units.size() == expected.units.size(),
          QStringLiteral("%1 units, expected %2").arg(units.size()).arg(expected.units.size()));
  GradeTally tally;
  for (int i = 0; i < units.size() && i < expected.units.size(); ++i) {
    if (!units[i]) continue;
    UnitChecker(r, expected, expected.units[i], i + 1, tally).run(*units[i]);
    r.at(QStringLiteral("%1 unit %2 scientist").arg(expected.gradeId).arg(i + 1));
    checkScientist(r, expected.units[i], *units[i]);
  }
  r.at(expected.gradeId + QStringLiteral(" totals"));
  auto total = [&](int actual, int wanted, const char *what) {
    if (wanted >= 0)
      r.check(actual == wanted, QStringLiteral("%1 %2, expected %3").arg(actual).arg(QLatin1String(what)).arg(wanted));
  };
  total(tally.falseStatements, expected.falseStatements, "False statements");
  total(tally.boxInBlankOrder, expected.boxInBlankOrder, "boxes in blank order");
  total(tally.fullStopEnds, expected.fullStopEnds, "punctuation answers ending in '.'");
  total(tally.questionEnds, expected.questionEnds, "punctuation answers ending in '?'");
  total(tally.twoWordBrackets, expected.twoWordBracketAnswers, "two-word bracket answers");
  total(tally.openingBlanks, expected.mcqsOpeningWithBlank, "MCQs opening with the blank");
  if (expected.semicolonBlankUnit > 0) total(tally.semicolons, 1, "blanks followed by ';'");
  return problems;
}
