// Walking the questions step of every exam form: each question section opens its own editor
// card, titled and marked as the paper prints that question, and the cards follow a header
// edit made elsewhere.
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/core/arabic_count.h"
#include "editor_step_fixture.h"
#include "exam_document/exam_item_edits.h"

namespace {

struct WalkedForm {
  const char *grade;
  bool advanced;
};

// Names the form in failure messages, for example "sec1 advanced", since one test walks them all.
std::string formName(const WalkedForm &f) { return std::string(f.grade) + (f.advanced ? " advanced" : ""); }

// A missing label gives an empty string instead of a crash, and the comparison with the printed
// title then reports it.
QString cardText(QWidget *card, const char *name) {
  auto *label = card->findChild<QLabel *>(QString::fromLatin1(name));
  return label ? label->text() : QString();
}

}  // namespace

// For each form the plan says which questions a section edits, and the cards on screen are
// compared with the titles and marks of those questions.
TEST_F(EditorStepTest, EverySectionOfEveryFormOpensItsCardWithThePrintedTitleAndMarks) {
  const WalkedForm forms[] = {{"p4", false},    {"p6", false},   {"prep1", false},    {"prep2", false},
                              {"prep3", false}, {"sec1", false}, {"sec2_bac", false}, {"sec3", false},
                              {"prep3", true},  {"sec1", true}};
  // Pictures of the cards are written only when this variable is set; the checks are the same
  // either way.
  const bool keepPictures = qEnvironmentVariableIsSet("TARNAVELO_RENDER_DIR");
  for (const WalkedForm &form : forms) {
    useExam(QString::fromLatin1(form.grade), form.advanced);
    const ExamSectionPlan plan = page_->exam()->sectionPlan();
    const QList<exam_generator::ExamEditorSection> sections = exam_generator::getEditorSections(*page_);
    // The first listed section is left out of the walk, so a list of one would pass without
    // checking a card.
    ASSERT_GT(sections.size(), 1) << formName(form);
    for (const exam_generator::ExamEditorSection &section : sections.mid(1)) {
      const std::string where = formName(form) + " section " + std::to_string(section.idx);
      QWidget *card = showSection(section.idx);
      ASSERT_NE(card, nullptr) << where;
      const PlannedEditorSection *entry = plan.editorSection(section.idx);
      ASSERT_NE(entry, nullptr) << where;
      // A section can cover several questions, so each card's title and badge only have to be
      // among those collected here.
      QStringList titles, badges;  // badges: the marks
      for (int q : entry->questions) {
        titles << exam_edits::headingTitle(*page_->exam(), q);
        badges << arabicCount(page_->exam()->question(q).marks, arabic_nouns::mark);
      }
      for (QWidget *shown : cards()) {
        EXPECT_TRUE(titles.contains(cardText(shown, "sectionCardTitle")))
            << where << ": " << cardText(shown, "sectionCardTitle").toStdString();
        EXPECT_TRUE(badges.contains(cardText(shown, "sectionCardBadge"))) << where;
      }
      if (keepPictures)
        savePicture(QStringLiteral("questions_%1%2_%3")
                        .arg(QString::fromLatin1(form.grade), form.advanced ? QStringLiteral("_adv") : QString())
                        .arg(section.idx));
    }
  }
}

// The heading is changed through the page and not through a sheet, to show that cards already on
// screen follow the exam.
TEST_F(EditorStepTest, ShowingAllSectionsGivesEachItsCardAndTheyFollowAHeaderEdit) {
  useExam(QStringLiteral("sec1"));
  exam_generator::toggleShowAllSections(*page_);
  // One less than the list, because its first section is not counted as having a card. The wait
  // accepts more cards than this, since a section may show several.
  const int listed = static_cast<int>(exam_generator::getEditorSections(*page_).size()) - 1;
  ASSERT_TRUE(eventually([&] { return cards().size() >= listed; })) << cards().size();

  const int question = page_->exam()->sectionPlan().firstQuestionOf(ExamSectionKind::translation);
  page_->editExam(
      [&](EditableExamState &exam) { exam_edits::setHeading(exam, question, QStringLiteral("4. Translate:"), 6); });
  // The cards are looked up again on each try because the edit can replace them. Until a
  // translation card with both the new title and the new marks is there, the answer is false and
  // the wait goes on.
  ASSERT_TRUE(eventually([&] {
    for (QWidget *card : cards())
      if (card->objectName() == QStringLiteral("translationCard"))
        return cardText(card, "sectionCardTitle") == QStringLiteral("4. Translate:") &&
               cardText(card, "sectionCardBadge") == QStringLiteral(u"6 درجات");
    return false;
  }));
}

// Looks for the surface colour of each mode in the first card's style sheet, going from light to
// dark and back.
TEST_F(EditorStepTest, ASwitchOfThemeDrawsTheCardsInTheNewMode) {
  useExam(QStringLiteral("p4"));
  ASSERT_NE(showSection(1), nullptr);
  const QString darkSurface = styleSheetColor(AppTheme::colors(true).surface);
  // Checked before the switch, so finding the dark colour later proves that the card was drawn
  // anew.
  EXPECT_FALSE(cards().first()->styleSheet().contains(darkSurface));
  AppTheme::apply(*qApp, true);
  // The list is empty while the step rebuilds, so it is tested before first() is called.
  ASSERT_TRUE(eventually([&] { return !cards().isEmpty() && cards().first()->styleSheet().contains(darkSurface); }));
  // The theme belongs to the whole application; going back to light also leaves it that way for
  // the tests that follow.
  AppTheme::apply(*qApp, false);
  ASSERT_TRUE(eventually([&] {
    return !cards().isEmpty() &&
           cards().first()->styleSheet().contains(styleSheetColor(AppTheme::colors(false).surface));
  }));
}
