// Every paper the shipped content gives, for every grade, unit, model letter and level: each
// printed question's title asks for the kind of question the section plan says, and every item
// printed under it is an item of that kind (no story question under "Punctuate", no stray stops
// among the words to reorder).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "exam_document/editable_exam_state.h"
#include "shipped_papers.h"

namespace {

using K = ExamSectionKind;

// Words that a title asking for each kind of question uses; checked case-insensitively.
QString titleWordsFor(K kind) {
  switch (kind) {
    case K::listening:
      return QStringLiteral("listen");
    case K::choice:
      return QStringLiteral("choose|vocabulary|structure");
    case K::multiSelect:
      return QStringLiteral("two \\(2\\) correct");
    case K::boxFill:
      return QStringLiteral("box");
    case K::readingPassage:
      return QStringLiteral("read");
    case K::brackets:
      return QStringLiteral("bracket");
    case K::reorder:
      return QStringLiteral("order");
    case K::punctuation:
      return QStringLiteral("punctuat");
    case K::storyQuestions:
      return QStringLiteral("story|novel|literature|reader");
    case K::rewrite:
      return QStringLiteral("rewrite");
    case K::dialogue:
      return QStringLiteral("dialog");
    case K::translation:
      return QStringLiteral("translat");
    case K::writing:
      return QStringLiteral("write|writing|essay");
    case K::notPrinted:
      break;
  }
  return QStringLiteral("^$");
}

bool matches(const QString &text, const QString &pattern) {
  return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text).hasMatch();
}

bool soundOptions(const ExamSubItem &item, int count) {
  if (item.options.size() != count) return false;
  for (const QString &option : item.options)
    if (option.size() <= 3) return false;  // "a) " and nothing after it
  return true;
}

// Why one printed item does not fit its question's kind; empty when it does.
QString misfit(K kind, const ExamSubItem &item) {
  const QString text = item.text.trimmed();
  if (text.isEmpty()) return QStringLiteral("an empty item");
  static const QRegularExpression marks(QStringLiteral("[.,!?;:\\[\\]]"));
  switch (kind) {
    case K::punctuation:
      if (text.contains(marks)) return QStringLiteral("not a sentence to punctuate");
      break;
    case K::reorder: {
      QStringList words = text.split(QStringLiteral(" / "));
      if (words.size() < 3 || !words.last().endsWith(QStringLiteral(" ."))) return QStringLiteral("not jumbled words");
      words.last().chop(2);
      for (const QString &word : words)
        if (word.contains(marks)) return QStringLiteral("a word carries a stop: ") + word;
      break;
    }
    case K::storyQuestions:
      if (!item.options.isEmpty()) {
        if (!soundOptions(item, 4)) return QStringLiteral("a story choice without four options");
      } else if (!text.contains(u'?') && !matches(text, QStringLiteral("quotation|poetry|explain|describe|compare"))) {
        return QStringLiteral("not a question on the story");
      }
      break;
    case K::brackets:
      if (!text.contains(QStringLiteral(".................. ( "))) return QStringLiteral("no word between brackets");
      break;
    case K::choice:
      if (!soundOptions(item, 4)) return QStringLiteral("not four options");
      break;
    case K::multiSelect:
      if (!soundOptions(item, 5)) return QStringLiteral("not five options");
      break;
    case K::listening:
      if (item.isTrueFalse && item.correctAnswer != u"True" && item.correctAnswer != u"False")
        return QStringLiteral("a true/false statement without its answer");
      break;
    case K::readingPassage:
      if (!item.options.isEmpty() && !soundOptions(item, 4))
        return QStringLiteral("a passage choice without four options");
      if (item.options.isEmpty() && !text.contains(u'?') && !text.endsWith(u'.'))
        return QStringLiteral("not a question on the passage");
      break;
    default:
      break;
  }
  return {};
}

class PrintedSectionsTest : public ShippedPapersTest {};

TEST_F(PrintedSectionsTest, EverySectionPrintsItemsOfTheKindItsTitleAsks) {
  QStringList faults;
  const int papers = forEachPaper([&](const QString &where, EditableExamState &exam, const ExamDocumentContent &) {
    const ExamSectionPlan plan = exam.sectionPlan();
    for (const ExamBlockItem &b : exam.lastGeneratedBlocks()) {
      const K kind = plan.kindOf(b.block.number);
      const QString at = where + QStringLiteral(" ") + b.key + QStringLiteral(": ");
      if (kind == K::notPrinted) {
        faults << at + QStringLiteral("the plan has no such question");
        continue;
      }
      if (!b.block.isContinuationBlock && !matches(b.block.title, titleWordsFor(kind)))
        faults << at + QStringLiteral("title \"") + b.block.title + QStringLiteral("\" does not ask for it");
      for (const ExamSubItem &item : b.block.items) {
        const QString why = misfit(kind, item);
        if (!why.isEmpty()) faults << at + why + QStringLiteral(": \"") + item.text + u'"';
      }
    }
  });
  EXPECT_GE(papers, 9 * 6 * 8);
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first ones:\n"
                                << faults.mid(0, 60).join(u'\n').toStdString();
}

}  // namespace
