// What every shipped paper promises the pupil and the teacher: no question points at a mark
// the paper does not print, a writing question leaves room for the length it asks, and the
// answer key keeps every answer under its own question's title.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "exam_document/editable_exam_state.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_pdf_template_engine.h"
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

// One ruled line holds about twelve handwritten words; a count of sentences needs a line each.
int linesTheTitleAsks(const QString &title) {
  static const QRegularExpression words(QStringLiteral("(\\d+)\\)?(?:\\s*-\\s*\\d+)?\\s+words"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression sentences(QStringLiteral("(\\d+)\\)?\\s+sentences"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch w = words.match(title);
  const QRegularExpressionMatch s = sentences.match(title);
  return std::max(w.hasMatch() ? (w.captured(1).toInt() + 11) / 12 : 0, s.hasMatch() ? s.captured(1).toInt() : 0);
}

// Measured on the lines the pages draw, after fitting each page.
TEST_F(PaperPromisesTest, WritingSpaceHoldsTheLengthTheQuestionAsks) {
  QStringList faults;
  int writingQuestions = 0;
  forEachPaper([&](const QString &where, EditableExamState &, const ExamDocumentContent &content) {
    const double scale = ExamPageFitter::computeUnifiedFontScale(content, false);
    for (qint64 page = 1; page <= content.totalPages(); ++page) {
      const ExamPageFitPlan plan =
          ExamPageFitter::calculateSafeFit(content.blocksOfPage(page), page == 1 ? 1010 : 1060, scale);
      for (const ExamQuestionBlock &block : plan.blocks) {
        if (block.writingLinesCount <= 0) continue;
        ++writingQuestions;
        const int asked = linesTheTitleAsks(block.title);
        if (block.writingLinesCount < asked)
          faults << where + QStringLiteral(": %1 lines for \"%2\"").arg(block.writingLinesCount).arg(block.title);
      }
    }
  });
  EXPECT_GT(writingQuestions, 0);
  EXPECT_TRUE(faults.isEmpty()) << report(faults).toStdString();
}

// A question's answers follow its title; were an answer drawn as a title, the key's question
// numbers would run backwards ("6. Rewrite ..." then "1. He has been ...").
TEST_F(PaperPromisesTest, TheAnswerKeyPrintsAnswersUnderTheirQuestionsTitle) {
  static const QRegularExpression numbered(QStringLiteral("^(\\d)\\.\\s"));
  QStringList faults;
  forEachPaper([&](const QString &where, EditableExamState &, const ExamDocumentContent &content) {
    int last = 0;
    for (const ExamMasterSheetLine &line :
         ExamPdfTemplateEngine::classifyMasterSheetLines(ExamPdfTemplateEngine::masterSheetLines(content))) {
      if (line.kind != ExamMasterSheetLine::Kind::heading) continue;
      const QRegularExpressionMatch m = numbered.match(line.rest);
      if (!m.hasMatch()) continue;  // "PART B: WRITING", "Q2:" and the like
      const int number = m.captured(1).toInt();
      if (number <= last) faults << where + QStringLiteral(": \"") + line.rest + QStringLiteral("\" drawn as a title");
      last = number;
    }
  });
  EXPECT_TRUE(faults.isEmpty()) << report(faults).toStdString();
}

}  // namespace
