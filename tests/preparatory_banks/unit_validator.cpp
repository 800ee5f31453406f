#include "unit_validator.h"

#include <QRegularExpression>
#include <QSet>

#include "content_checks.h"

using checks::text;

namespace {

struct Range {
  int min, max;
};

// What differs between the three grades beyond their rows.
struct GradeRules {
  QString nameAr, curriculumTitle;
  Range material, boxText, passage, sample;
  bool wordCounts;  // passage and sample ranges count words instead of characters
};

const GradeRules *rulesFor(const QString &grade) {
  static const GradeRules prep1{QString::fromUtf8("الصف الأول الإعدادي"),
                                QString::fromUtf8("English Prep 1 (الصف الأول الإعدادي)"),
                                {210, 390},
                                {221, 357},
                                {248, 485},
                                {231, 332},
                                false};
  static const GradeRules prep2{QString::fromUtf8("الصف الثاني الإعدادي"),
                                QString::fromUtf8("English Prep 2 (الصف الثاني الإعدادي)"),
                                {234, 305},
                                {208, 376},
                                {305, 517},
                                {250, 335},
                                false};
  static const GradeRules prep3{QString::fromUtf8("الصف الثالث الإعدادي"),
                                QString::fromUtf8("English Prep 3 (الشهادة الإعدادية 2027)"),
                                {0, 0},
                                {0, 0},
                                {41, 66},
                                {62, 79},
                                true};
  if (grade == QLatin1String("prep1")) return &prep1;
  if (grade == QLatin1String("prep2")) return &prep2;
  if (grade == QLatin1String("prep3")) return &prep3;
  return nullptr;
}

void sized(const Problems &p, const QString &what, const QString &body, Range r, bool words) {
  if (!words) return checks::length(p, what, body, r.min, r.max);
  const int n = checks::words(body);
  p.expect(n >= r.min && n <= r.max,
           QStringLiteral("%1 has %2 words, want %3 to %4").arg(what).arg(n).arg(r.min).arg(r.max));
}

void count(const Problems &p, const char *pool, const QList<Json> &items, int want) {
  p.expect(items.size() == want,
           QStringLiteral("%1 %2 items, want %3").arg(items.size()).arg(QLatin1String(pool)).arg(want));
}

void rowName(const Problems &p, const QString &actual, const QString &expected) {
  if (expected.endsWith(QStringLiteral(" ("))) {
    p.expect(actual.startsWith(expected) && actual.endsWith(QLatin1Char(')')) && actual.size() > expected.size() + 1,
             QStringLiteral("name ") + actual);
  } else {
    checks::name(p, actual, expected);
  }
}

void checkListening(const Problems &p, const ModernUnitData &u, const UnitRow &row, const GradeRules &rules) {
  const bool prep3 = u.gradeId == QLatin1String("prep3");
  count(p, "listening", u.listening, int(row.listening.size()));
  for (int i = 0; i < u.listening.size(); ++i) {
    const Problems pi = p.at(QStringLiteral("listening %1").arg(i + 1));
    const Json &g = u.listening[i];
    checks::keys(pi, g, {"name", "material", "questions"});
    if (i < row.listening.size()) rowName(pi, text(g, "name"), row.listening[i]);
    if (!prep3)
      pi.expect(text(g, "name").startsWith(QStringLiteral("Test %1: ").arg(i + 1)),
                QStringLiteral("name ") + text(g, "name"));
    if (prep3) {
      pi.expect(text(g, "material") ==
                    QStringLiteral("Story: Zeina & The School Garden Project (Chapter %1)").arg(u.unitNumber),
                QStringLiteral("material label"));
    } else {
      checks::length(pi, QStringLiteral("material"), text(g, "material"), rules.material.min, rules.material.max);
    }
    const Json qs = g.value("questions", Json::array());
    pi.expect(int(qs.size()) == (prep3 ? 4 : 3), QStringLiteral("%1 questions").arg(qs.size()));
    for (const Json &q : qs) {
      checks::keys(pi, q, {"q", "ans"});
      const QString ans = text(q, "ans");
      if (prep3)
        pi.expect(ans == QLatin1String("True") || ans == QLatin1String("False"), QStringLiteral("answer ") + ans);
      if (u.gradeId == QLatin1String("prep1")) {
        pi.expect(checks::blanks(text(q, "q"), 1), QStringLiteral("blank form of ") + text(q, "q"));
        pi.expect(!ans.contains(QLatin1Char(' ')), QStringLiteral("answer is not one word: ") + ans);
      }
    }
  }
}

// "(1)........................" to "(4)........................" in reading order, and no other run.
void checkNumberedGaps(const Problems &p, const QString &body) {
  const QString dots(24, QLatin1Char('.'));
  qsizetype from = 0;
  for (int k = 1; k <= 4; ++k) {
    const qsizetype at = body.indexOf(QStringLiteral("(%1)").arg(k) + dots, from);
    p.expect(at >= 0 && body.count(QStringLiteral("(%1)").arg(k)) == 1,
             QStringLiteral("gap (%1) missing or out of order").arg(k));
    if (at >= 0) from = at;
  }
  p.expect(checks::blanks(body, 4), QStringLiteral("box-fill text does not have four 24-dot blanks"));
}

// Ten lines: the instruction, the scene, then eight turns of two speakers, four of them
// ending in a numbered blank.
void checkBoxDialogue(const Problems &p, const QString &body) {
  const QStringList lines = body.split(QLatin1Char('\n'));
  p.expect(lines.size() == 10, QStringLiteral("%1 lines").arg(lines.size()));
  if (lines.size() != 10) return;
  p.expect(lines[0] == QLatin1String("Complete the following dialogue:"),
           QStringLiteral("instruction line ") + lines[0]);
  p.expect(!lines[1].contains(QStringLiteral(" : ")) && lines[1].endsWith(QLatin1Char('.')),
           QStringLiteral("scene line ") + lines[1]);
  static const QRegularExpression turn(QStringLiteral("^(\\S[^:]*\\S) : (\\S.*)$"));
  static const QRegularExpression gap(QStringLiteral("\\((\\d)\\) \\.{3,} [.?]$"));
  QSet<QString> speakers;
  QString previous;
  int gaps = 0;
  for (int i = 2; i < 10; ++i) {
    const auto m = turn.match(lines[i]);
    if (!m.hasMatch()) {
      p.add(QStringLiteral("turn without a speaker: ") + lines[i]);
      continue;
    }
    speakers.insert(m.captured(1));
    p.expect(m.captured(1) != previous, QStringLiteral("speakers do not take turns: ") + lines[i]);
    previous = m.captured(1);
    const auto g = gap.match(lines[i]);
    if (g.hasMatch())
      p.expect(g.captured(1).toInt() == ++gaps, QStringLiteral("gap out of order: ") + lines[i]);
    else
      p.expect(checks::runs(lines[i], QLatin1Char('.')).isEmpty(), QStringLiteral("malformed gap: ") + lines[i]);
  }
  p.expect(gaps == 4 && speakers.size() == 2, QStringLiteral("%1 gaps, %2 speakers").arg(gaps).arg(speakers.size()));
}

void checkBoxFill(const Problems &p, const ModernUnitData &u, const UnitRow &row, const GradeRules &rules) {
  count(p, "box-fill", u.boxFill, int(row.boxFill.size()));
  for (int i = 0; i < u.boxFill.size(); ++i) {
    const Problems pi = p.at(QStringLiteral("box fill %1").arg(i + 1));
    const Json &m = u.boxFill[i];
    checks::keys(pi, m, {"name", "box", "text", "answers"});
    if (i < row.boxFill.size()) rowName(pi, text(m, "name"), row.boxFill[i]);
    const QStringList box = json::stringList(m, "box"), answers = json::stringList(m, "answers");
    checks::stringList(pi, m.value("answers", Json()), 4, false);
    const QString body = text(m, "text");
    if (u.gradeId == QLatin1String("prep3")) {
      pi.expect(box.isEmpty(), QStringLiteral("prep3 box is not empty"));
      checkBoxDialogue(pi, body);
      continue;
    }
    checks::stringList(pi, m.value("box", Json()), 5, true);
    int outside = 0;
    for (const QString &w : box) outside += answers.contains(w) ? 0 : 1;
    for (const QString &a : answers) pi.expect(box.contains(a), QStringLiteral("answer not in the box: ") + a);
    pi.expect(outside == 1, QStringLiteral("%1 box words fill no blank").arg(outside));
    checks::length(pi, QStringLiteral("text"), body, rules.boxText.min, rules.boxText.max);
    checkNumberedGaps(pi, body);
    const bool lined = u.gradeId == QLatin1String("prep1") && u.unitNumber == 1 && i == 1;
    if (lined) {
      const QStringList lines = body.split(QLatin1Char('\n'));
      pi.expect(lines.size() == 5, QStringLiteral("%1 dialogue lines").arg(lines.size()));
      for (const QString &l : lines)
        pi.expect(l.contains(QRegularExpression(QStringLiteral("^[A-Z][a-z]+: \\S"))), QStringLiteral("line ") + l);
    } else {
      pi.expect(!body.contains(QLatin1Char('\n')), QStringLiteral("text is not one paragraph"));
    }
    // prep2 mixes its boxes; only unit 6 lists the answers in blank order, the distractor last.
    if (u.gradeId == QLatin1String("prep2")) {
      QStringList answersInBox;
      for (const QString &w : box)
        if (answers.contains(w)) answersInBox << w;
      if (u.unitNumber == 6)
        pi.expect(box.mid(0, 4) == answers, QStringLiteral("box does not list the answers in blank order"));
      else
        pi.expect(answersInBox != answers, QStringLiteral("box lists the answers in blank order"));
    }
  }
}

// The fixed questions every second passage of prep2 carries; its own title fills two of them.
void checkSecondPassage(const Problems &p, const Json &passage) {
  const QString topic = text(passage, "title").mid(QStringLiteral("Passage 2: ").size());
  const Json &mcqs = passage["mcqs"];
  const Json &open = passage["open"];
  if (mcqs.size() != 2 || open.size() != 4) return;
  p.expect(text(mcqs[0], "q") == QLatin1String("What is the main topic of the passage?"),
           QStringLiteral("first question"));
  p.expect(mcqs[0]["options"] ==
               Json::array({json::toStd(topic), "Playing card games", "Ancient warfare", "Traditional sailing"}),
           QStringLiteral("first options"));
  p.expect(text(mcqs[1], "q") == QLatin1String("How does this modern approach help society?"),
           QStringLiteral("second question"));
  p.expect(
      text(open[0], "q") == QLatin1String("What does the passage explain about modern advancements in this field?"),
      QStringLiteral("first open question"));
  p.expect(text(open[1], "q") == QLatin1String("Why is cooperation important according to the text?"),
           QStringLiteral("second open question"));
  p.expect(text(open[2], "q") == QLatin1String("What lesson can students learn from this passage?"),
           QStringLiteral("third open question"));
  p.expect(text(open[3], "q") == QLatin1String("Suggest a suitable title for this passage.") &&
               text(open[3], "ans") == topic,
           QStringLiteral("title question"));
}

void checkPassages(const Problems &p, const ModernUnitData &u, const UnitRow &row, const GradeRules &rules) {
  const bool prep2 = u.gradeId == QLatin1String("prep2");
  count(p, "passage", u.passages, int(row.passages.size()));
  for (int i = 0; i < u.passages.size(); ++i) {
    const Problems pi = p.at(QStringLiteral("passage %1").arg(i + 1));
    const Json &ps = u.passages[i];
    checks::keys(pi, ps, {"title", "passage", "mcqs", "open"});
    if (i < row.passages.size()) rowName(pi, text(ps, "title"), row.passages[i]);
    pi.expect(text(ps, "title").startsWith(QStringLiteral("Passage %1: ").arg(i + 1)),
              QStringLiteral("title ") + text(ps, "title"));
    pi.expect(!text(ps, "passage").contains(QLatin1Char('\n')), QStringLiteral("passage is not one paragraph"));
    if (!(prep2 && i == 1))
      sized(pi, QStringLiteral("passage"), text(ps, "passage"), rules.passage, rules.wordCounts);
    else
      checks::length(pi, QStringLiteral("passage"), text(ps, "passage"), rules.passage.min, rules.passage.max);
    const Json mcqs = ps.value("mcqs", Json::array()), open = ps.value("open", Json::array());
    pi.expect(mcqs.size() == 2, QStringLiteral("%1 MCQs").arg(mcqs.size()));
    for (const Json &m : mcqs) checks::mcq(pi, m, prep2 && i == 1 ? 0 : 1);
    pi.expect(int(open.size()) == (prep2 ? 4 : 2), QStringLiteral("%1 open questions").arg(open.size()));
    for (const Json &o : open) checks::keys(pi, o, {"q", "ans"});
    if (prep2 && i == 1) checkSecondPassage(pi, ps);
  }
}

void checkBrackets(const Problems &p, const ModernUnitData &u, const UnitRow &row) {
  static const QRegularExpression correction(QStringLiteral("\\( [^()]*\\S \\)"));
  static const QRegularExpression rewrite(QStringLiteral("^\\S.*[.?!] \\(Rewrite: ([^()]+)\\)$"));
  static const QRegularExpression cue(QStringLiteral("^\\S.*[.?!] \\(([^()]+)\\)$"));
  count(p, "bracket", u.brackets, int(row.brackets.size()));
  for (int i = 0; i < u.brackets.size() && i < row.brackets.size(); ++i) {
    const Problems pi = p.at(QStringLiteral("bracket %1").arg(i + 1));
    const Json &b = u.brackets[i];
    checks::keys(pi, b, {"raw", "ans"});
    const QString raw = text(b, "raw"), ans = text(b, "ans");
    switch (row.brackets.at(i).toLatin1()) {
      case 'C':
        pi.expect(raw.count(correction) == 1 && raw.count(QLatin1Char('(')) == 1,
                  QStringLiteral("correction form of ") + raw);
        if (u.gradeId == QLatin1String("prep1"))
          pi.expect(checks::words(ans) >= 1 && checks::words(ans) <= 4, QStringLiteral("answer ") + ans);
        break;
      case 'R':
        pi.expect(rewrite.match(raw).hasMatch() && ans.contains(rewrite.match(raw).captured(1), Qt::CaseInsensitive),
                  QStringLiteral("rewrite form of ") + raw);
        break;
      default:
        pi.expect(cue.match(raw).hasMatch() && ans.contains(cue.match(raw).captured(1), Qt::CaseInsensitive),
                  QStringLiteral("cue form of ") + raw);
        break;
    }
  }
}

void checkStory(const Problems &p, const ModernUnitData &u, const UnitRow &row) {
  count(p, "story", u.punctuation, row.story);
  for (const Json &s : u.punctuation) {
    checks::keys(p, s, {"raw", "ans"});
    const QString raw = text(s, "raw");
    const QString tag = row.storyTag + QLatin1Char(' ');
    p.expect(raw.startsWith(tag) && raw.size() > tag.size() && !raw.at(tag.size()).isSpace(),
             QStringLiteral("story tag of ") + raw);
  }
}

void checkWriting(const Problems &p, const ModernUnitData &u, const UnitRow &row, const GradeRules &rules) {
  count(p, "writing", u.writing, 1);
  for (const Json &w : u.writing) {
    checks::keys(p, w, {"title", "guiding", "sample"});
    p.expect(text(w, "title") == row.writing, QStringLiteral("writing title ") + text(w, "title"));
    checks::stringList(p, w.value("guiding", Json()), 4, false);
    sized(p, QStringLiteral("writing sample"), text(w, "sample"), rules.sample, rules.wordCounts);
  }
}

}  // namespace

QStringList unitProblems(const ModernUnitData &u, const UnitRow &row) {
  QStringList out;
  const Problems p(out, QStringLiteral("%1 unit %2").arg(row.grade).arg(row.unit));
  const GradeRules *rules = rulesFor(row.grade);
  if (!rules) {
    p.add(QStringLiteral("unknown grade"));
    return out;
  }
  p.expect(u.gradeId == row.grade && u.unitNumber == row.unit,
           QStringLiteral("grade or number ") + u.gradeId + QString::number(u.unitNumber));
  p.expect(u.gradeNameAr == rules->nameAr && u.curriculumTitle == rules->curriculumTitle &&
               u.schoolType == SchoolType::government,
           QStringLiteral("grade values"));
  p.expect(u.unitTitleEn == row.titleEn, QStringLiteral("English title ") + u.unitTitleEn);
  rowName(p, u.unitTitleAr, row.titleAr);
  p.expect(u.grammarTitle == row.grammar, QStringLiteral("grammar title ") + u.grammarTitle);
  checks::stringList(p.at(QStringLiteral("vocabulary")), json::fromStringList(u.vocabulary), row.vocabulary, true);
  checkListening(p, u, row, *rules);
  count(p, "MCQ", u.mcqs, row.mcqs);
  for (const Json &m : u.mcqs) checks::mcq(p.at(QStringLiteral("mcqs")), m, 1);
  checkBoxFill(p, u, row, *rules);
  checkPassages(p, u, row, *rules);
  checkBrackets(p, u, row);
  checkStory(p, u, row);
  checkWriting(p, u, row, *rules);
  p.expect(u.reorderPool.isEmpty() && u.mrqPool.isEmpty() && u.translationPool.isEmpty(),
           QStringLiteral("named pools are not empty"));
  return out;
}

QStringList gradeProblems(const QString &gradeId, const QList<ModernUnitData> &units) {
  QStringList out;
  const Problems p(out, gradeId);
  p.expect(units.size() == 6, QStringLiteral("%1 units").arg(units.size()));
  QStringList vocabulary;
  for (int i = 0; i < units.size(); ++i) {
    p.expect(units[i].unitNumber == i + 1,
             QStringLiteral("unit %1 at position %2").arg(units[i].unitNumber).arg(i + 1));
    vocabulary += units[i].vocabulary;
  }
  const QSet<QString> distinct(vocabulary.begin(), vocabulary.end());
  if (gradeId == QLatin1String("prep2")) {
    p.expect(distinct.size() == vocabulary.size(), QStringLiteral("vocabulary repeats within the grade"));
    // Every second passage carries the same fixed answers as the first unit's.
    const auto fixedPart = [](const ModernUnitData &u) {
      if (u.passages.size() != 2) return Json();
      const Json &ps = u.passages[1];
      Json part = Json::array();
      if (ps.contains("mcqs") && ps["mcqs"].size() == 2) part.push_back(ps["mcqs"][1]);
      if (ps.contains("open") && ps["open"].size() == 4) {
        for (int k = 0; k < 3; ++k) part.push_back(ps["open"][k]);
      }
      return part;
    };
    for (int i = 1; i < units.size(); ++i) {
      p.expect(fixedPart(units[i]) == fixedPart(units[0]),
               QStringLiteral("unit %1's second passage differs in its fixed questions").arg(i + 1));
    }
  }
  if (gradeId == QLatin1String("prep3") && units.size() == 6) {
    p.expect(vocabulary.size() == 60 && distinct.size() == 58,
             QStringLiteral("%1 vocabulary entries, %2 distinct").arg(vocabulary.size()).arg(distinct.size()));
    const auto in = [&](int unit, const char *word) {
      return units[unit - 1].vocabulary.contains(QString::fromLatin1(word));
    };
    p.expect(in(3, "eco-friendly") && in(4, "eco-friendly") && in(4, "honesty") && in(6, "honesty"),
             QStringLiteral("shared vocabulary entries"));
    for (const QString &v : vocabulary) {
      p.expect(v == v.toLower() || v == QLatin1String("Artificial Intelligence (AI)"),
               QStringLiteral("vocabulary not in lower case: ") + v);
    }
  }
  return out;
}
