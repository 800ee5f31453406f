// What every shipped paper promises the pupil: no question points at a mark the paper does not
// print.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "exam_document/editable_exam_state.h"
#include "shipped_papers.h"

namespace {

class PaperPromisesTest : public ShippedPapersTest {};

QString report(QStringList faults) {
  faults.removeDuplicates();
  return QString::number(faults.size()) + QStringLiteral(" faults, the first ones:\n") + faults.mid(0, 40).join(u'\n');
}

// The exam paper prints passages and items as plain text: nothing is underlined, set in bold
// for the pupil to find, highlighted or circled.
TEST_F(PaperPromisesTest, NoQuestionRefersToAMarkThePaperDoesNotPrint) {
  static const QRegularExpression marks(QStringLiteral("\\b(underlin\\w*|in bold|bold\\w* words?|highlight\\w*|"
                                                       "italic\\w*|circled)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  QStringList faults;
  forEachPaper([&](const QString &where, EditableExamState &, const ExamDocumentContent &content) {
    for (const ExamQuestionBlock &block : content.allQuestions()) {
      QStringList texts{block.title, block.writingTopicHint.value_or(QString())};
      for (const ExamSubItem &item : block.items) texts << item.text << item.sectionHeader.value_or(QString());
      for (const QString &text : texts)
        if (text.contains(marks)) faults << where + QStringLiteral(" q%1: ").arg(block.number) + text;
    }
  });
  EXPECT_TRUE(faults.isEmpty()) << report(faults).toStdString();
}

}  // namespace
