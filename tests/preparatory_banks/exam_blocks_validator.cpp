#include "exam_blocks_validator.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "content_checks.h"
#include "preparatory_banks/prep_dialogue_bank.h"

using checks::text;

ExamBlocks ExamBlocks::fromBank() {
  using Bank = PrepStageDialogueAndStoryBank;
  ExamBlocks b;
  for (const char *grade : {"prep1", "prep2", "prep3"}) {
    for (int unit = 1; unit <= 6; ++unit)
      b.dialogues[QString::fromLatin1(grade)] << Bank::getDialogues(QString::fromLatin1(grade), unit);
  }
  for (int unit = 1; unit <= 6; ++unit) {
    QList<Json> stories;
    for (int i = 0; i < (unit == 1 ? 3 : 2); ++i) stories << Bank::getPrep3Story(unit, i);
    b.stories << stories;
    b.brackets << QList<QList<Json>>{Bank::getPrep3Brackets(unit, 0), Bank::getPrep3Brackets(unit, 1)};
    b.rewrites << QList<QList<Json>>{Bank::getPrep3Rewrite(unit, 0), Bank::getPrep3Rewrite(unit, 1)};
  }
  return b;
}

namespace {

// Totals over all dialogues that only make sense for the bank as a whole.
struct DialogueTally {
  int questionBlanks = 0, shortRuns = 0, sevenLineEntries = 0, twoWordings = 0, runOnLines = 0;
  int talking = 0, discussing = 0, other = 0;
};

void checkDialogue(const Problems &p, const Json &entry, bool prep3, const QString &topic, DialogueTally &tally) {
  checks::keys(p, entry, {"title", "text", "answers"});
  const QString title = text(entry, "title");
  p.expect(title.contains(topic), QStringLiteral("title is not about ") + topic + QStringLiteral(": ") + title);
  const QStringList lines = text(entry, "text").split(QLatin1Char('\n'));
  const QStringList answers = json::stringList(entry, "answers");
  static const QRegularExpression lineForm(QStringLiteral("^(\\S[^:]*\\S) : (\\S.*)$"));
  static const QRegularExpression blankForm(QStringLiteral("\\((\\d)\\) (\\.+) ([?.!])(.*)$"));

  const int wantBlanks = prep3 ? 4 : 3;
  if (prep3 && lines.size() == 7)
    ++tally.sevenLineEntries;
  else
    p.expect(lines.size() == (prep3 ? 8 : 6), QStringLiteral("%1 lines").arg(lines.size()));

  QStringList speakers;
  QString previous;
  int blanks = 0;
  for (const QString &line : lines) {
    const auto m = lineForm.match(line);
    if (!m.hasMatch()) {
      p.add(QStringLiteral("line without a speaker: ") + line);
      continue;
    }
    const QString speaker = m.captured(1), said = m.captured(2);
    if (!speakers.contains(speaker)) speakers << speaker;
    p.expect(speaker != previous, QStringLiteral("speaker does not alternate: ") + line);
    previous = speaker;
    const int markers = int(said.count(QRegularExpression(QStringLiteral("\\(\\d\\)"))));
    p.expect(markers <= 1, QStringLiteral("two blanks on one line: ") + line);
    const auto b = blankForm.match(said);
    if (!b.hasMatch()) {
      p.expect(markers == 0 && checks::runs(said, QLatin1Char('.')).isEmpty(),
               QStringLiteral("malformed blank: ") + line);
      continue;
    }
    ++blanks;
    p.expect(b.captured(1).toInt() == blanks, QStringLiteral("blank out of order: ") + line);
    const int run = int(b.capturedLength(2));
    if (b.capturedStart() == 0) {
      if (run == 88)
        ++tally.shortRuns;
      else
        p.expect(run == 100, QStringLiteral("run of %1 at the start of: ").arg(run) + line);
    } else {
      p.expect(run >= 16 && run <= 92, QStringLiteral("run of %1 inside: ").arg(run) + line);
    }
    if (!b.captured(4).isEmpty()) {
      ++tally.runOnLines;
      p.expect(b.captured(4).startsWith(QLatin1Char(' ')), QStringLiteral("text glued to the end mark: ") + line);
    }
    if (blanks <= answers.size()) {
      const bool question = b.captured(3) == QLatin1String("?");
      if (question) ++tally.questionBlanks;
      p.expect(question == answers.at(blanks - 1).endsWith(QLatin1Char('?')),
               QStringLiteral("answer and end mark disagree: ") + line);
    }
  }
  p.expect(blanks == wantBlanks, QStringLiteral("%1 blanks").arg(blanks));
  p.expect(answers.size() == blanks, QStringLiteral("%1 answers for %2 blanks").arg(answers.size()).arg(blanks));
  for (const QString &a : answers) tally.twoWordings += a.contains(QStringLiteral(" / ")) ? 1 : 0;

  p.expect(speakers.size() == 2, QStringLiteral("%1 speakers").arg(speakers.size()));
  for (const QString &s : speakers) p.expect(title.contains(s), QStringLiteral("title does not name ") + s);
  p.expect(title.endsWith(QLatin1Char('.')) && title.count(QLatin1Char('.')) == 1,
           QStringLiteral("title is not one sentence: ") + title);
  if (title.contains(QStringLiteral(" are talking about ")))
    ++tally.talking;
  else if (title.contains(QStringLiteral(" are discussing ")))
    ++tally.discussing;
  else {
    ++tally.other;
    p.expect(title.contains(QRegularExpression(QStringLiteral("\\b(is|are) \\w+ing\\b"))),
             QStringLiteral("title not in the present continuous: ") + title);
  }
}

// The topic each dialogue's title names, in list order per unit; where the title turns the topic
// with a verb of its own ("preparing for", "advising"), the words it keeps.
const QMap<QString, QList<QStringList>> &dialogueTopics() {
  static const QMap<QString, QList<QStringList>> topics{
      {QStringLiteral("prep1"),
       {{"using digital devices", "modern technology at school"},
        {"different learning styles", "a school presentation"},
        {"famous Egyptian scientists", "the books of a famous Egyptian geographer"},
        {"protecting the Red Sea environment", "healthy daily habits"},
        {"renewable energy in new cities", "ancient Egyptian inventions"},
        {"being good global citizens", "staying safe on social media"}}},
      {QStringLiteral("prep2"),
       {{"Generation Alpha", "social media trends"},
        {"online privacy", "a creative school fair"},
        {"how to deal with errors", "preparing for a final oral test"},
        {"an art exhibition at school", "traditional Egyptian crafts"},
        {"world landmarks", "international foods"},
        {"a smart recycling invention", "young Egyptian inventors"}}},
      {QStringLiteral("prep3"),
       {{"managing screen time and health habits", "healthy study habits and screen time", "the new school playground",
         "discovering personal strengths"},
        {"reconnecting with a classmate", "effective family communication"},
        {"Artificial Intelligence", "smart education apps"},
        {"a community clean-up campaign", "managing screen time"},
        {"before a class presentation", "design thinking"},
        {"buying a book online", "why people love reading stories"}}},
  };
  return topics;
}

void checkDialogues(const Problems &p, const ExamBlocks &b) {
  DialogueTally tally;
  for (const char *g : {"prep1", "prep2", "prep3"}) {
    const QString grade = QString::fromLatin1(g);
    const auto units = b.dialogues.value(grade);
    const QList<QStringList> topics = dialogueTopics().value(grade);
    p.expect(units.size() == 6, grade + QStringLiteral(" has %1 units").arg(units.size()));
    for (int u = 0; u < units.size(); ++u) {
      const Problems pu = p.at(grade + QStringLiteral(" unit %1").arg(u + 1));
      const int want = grade == QLatin1String("prep3") && u == 0 ? 4 : 2;
      pu.expect(units[u].size() == want, QStringLiteral("%1 dialogues").arg(units[u].size()));
      for (int i = 0; i < units[u].size(); ++i)
        checkDialogue(pu.at(QStringLiteral("dialogue %1").arg(i + 1)), units[u][i], grade == QLatin1String("prep3"),
                      topics.value(u).value(i), tally);
    }
  }
  const auto total = [&](const char *what, int actual, int want) {
    p.expect(actual == want, QStringLiteral("%1 dialogue %2, want %3").arg(actual).arg(QLatin1String(what)).arg(want));
  };
  total("question blanks", tally.questionBlanks, 49);
  total("blanks of 88 full stops", tally.shortRuns, 6);
  total("prep3 entries of seven lines", tally.sevenLineEntries, 3);
  total("answers with two wordings", tally.twoWordings, 2);
  total("lines going on after the end mark", tally.runOnLines, 1);
  total("titles with \"are talking about\"", tally.talking, 22);
  total("titles with \"are discussing\"", tally.discussing, 10);
  total("titles with another verb", tally.other, 6);
}

void checkStories(const Problems &p, const ExamBlocks &b) {
  static const QString title = QStringLiteral("3. The story: \"The School Garden Project\"");
  const QString ellipsis(7, QChar(0x2026));
  p.expect(b.stories.size() == 6, QStringLiteral("%1 story units").arg(b.stories.size()));
  int mcqIndex = 0, inside = 0;
  for (int u = 0; u < b.stories.size(); ++u) {
    p.expect(b.stories[u].size() == (u == 0 ? 3 : 2),
             QStringLiteral("unit %1 has %2 story blocks").arg(u + 1).arg(b.stories[u].size()));
    for (int i = 0; i < b.stories[u].size(); ++i) {
      const Problems pb = p.at(QStringLiteral("story unit %1 block %2").arg(u + 1).arg(i + 1));
      const Json &block = b.stories[u][i];
      checks::keys(pb, block, {"title", "mcqs", "open"});
      pb.expect(text(block, "title") == title, QStringLiteral("title ") + text(block, "title"));
      const bool wholeStory = u == 0 && i < 2;
      const Json mcqs = block.value("mcqs", Json::array());
      pb.expect(mcqs.size() == 2, QStringLiteral("%1 MCQs").arg(mcqs.size()));
      for (const Json &m : mcqs) {
        const QString q = text(m, "q");
        checks::mcq(pb, m, wholeStory ? 0 : 1, mcqIndex < 3 ? 1 : 0);
        ++mcqIndex;
        if (wholeStory)
          pb.expect(q.count(ellipsis) == 1 && q.count(QChar(0x2026)) == 7, QStringLiteral("ellipsis blank of ") + q);
        else
          pb.expect(!q.contains(QChar(0x2026)), QStringLiteral("ellipsis in ") + q);
        const QString blank = wholeStory ? ellipsis : QString(24, QLatin1Char('.'));
        if (!q.endsWith(blank + QStringLiteral(" ."))) {
          ++inside;
          pb.expect(u == 0 && i == 1, QStringLiteral("blank not at the end: ") + q);
        }
      }
      const Json open = block.value("open", Json::array());
      pb.expect(open.size() == 2, QStringLiteral("%1 open questions").arg(open.size()));
      for (const Json &o : open) {
        checks::keys(pb, o, {"q", "ans"});
        pb.expect(text(o, "q").endsWith(QLatin1Char('?')), QStringLiteral("not a question: ") + text(o, "q"));
      }
    }
  }
  p.expect(inside == 1, QStringLiteral("%1 story MCQs with the blank inside the sentence, want 1").arg(inside));
}

const QList<QStringList> &rewriteCues() {
  static const QList<QStringList> cues = {{"As", "mustn't", "should", "While", "must", "shouldn't"},
                                          {"since", "mustn't", "should", "for", "must", "shouldn't"},
                                          {"been", "While", "should", "been", "When", "mustn't"},
                                          {"never", "must", "As", "yet", "mustn't", "should"},
                                          {"started", "must", "While", "since", "mustn't", "should"},
                                          {"been", "should", "As", "has completed", "mustn't", "shouldn't"}};
  return cues;
}

void checkModels(const Problems &p, const QList<QList<QList<Json>>> &table, bool rewrite, QSet<QString> &raws) {
  static const QRegularExpression bracketForm(QStringLiteral("^[^\u2026]*\u2026{7} \\(([^ ()]+)\\)[^\u2026]*[.?!]$"));
  static const QRegularExpression rewriteForm(QStringLiteral("^(\\S.*\\.) \\( (\\S.*\\S|\\S) \\)$"));
  int alreadyRight = 0;
  p.expect(table.size() == 6, QStringLiteral("%1 units").arg(table.size()));
  for (int u = 0; u < table.size(); ++u) {
    p.expect(table[u].size() == 2, QStringLiteral("unit %1 has %2 models").arg(u + 1).arg(table[u].size()));
    for (int m = 0; m < table[u].size(); ++m) {
      p.expect(table[u][m].size() == 3,
               QStringLiteral("unit %1 model %2 has %3 items").arg(u + 1).arg(m).arg(table[u][m].size()));
      for (int i = 0; i < table[u][m].size(); ++i) {
        const Problems pi = p.at(QStringLiteral("unit %1 model %2 item %3").arg(u + 1).arg(m).arg(i + 1));
        const Json &item = table[u][m][i];
        checks::keys(pi, item, {"raw", "ans"});
        const QString raw = text(item, "raw"), ans = text(item, "ans");
        pi.expect(!raws.contains(raw), QStringLiteral("repeated raw ") + raw);
        raws.insert(raw);
        if (rewrite) {
          const auto match = rewriteForm.match(raw);
          const QString cue = match.captured(2);
          pi.expect(match.hasMatch(), QStringLiteral("rewrite form of ") + raw);
          if (i < 3 && m < 2) pi.expect(cue == rewriteCues()[u][m * 3 + i], QStringLiteral("cue ") + cue);
          pi.expect(ans.endsWith(QLatin1Char('.')) && ans.contains(cue, Qt::CaseInsensitive),
                    QStringLiteral("answer does not use the cue: ") + ans);
        } else {
          const auto match = bracketForm.match(raw);
          pi.expect(match.hasMatch() && raw.count(QChar(0x2026)) == 7, QStringLiteral("bracket form of ") + raw);
          if (match.captured(1) == ans) ++alreadyRight;
        }
      }
    }
  }
  if (!rewrite) p.expect(alreadyRight == 1, QStringLiteral("%1 bracket items already right, want 1").arg(alreadyRight));
}

}  // namespace

QStringList examBlockProblems(const ExamBlocks &blocks) {
  QStringList out;
  const Problems p(out);
  checkDialogues(p.at(QStringLiteral("dialogues")), blocks);
  checkStories(p.at(QStringLiteral("stories")), blocks);
  QSet<QString> raws;
  checkModels(p.at(QStringLiteral("brackets")), blocks.brackets, false, raws);
  checkModels(p.at(QStringLiteral("rewrites")), blocks.rewrites, true, raws);
  return out;
}
