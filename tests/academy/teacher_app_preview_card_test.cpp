// The builder's live preview as a teacher reads it: the imitated navigation shows an icon over a
// label for each part the switches leave on, the first drawn as selected; the link row shows the
// link between a link icon and a copy icon, and a tap on it copies.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "academy/teacher_app_config.h"
#include "academy_screens/teacher_app_preview_card.h"
#include "platform/ui/elided_label.h"
#include "support/test_root.h"

namespace {
namespace setting = teacher_app_settings;

TeacherAppDraft draftWith(std::initializer_list<const TeacherAppFlag *> on) {
  TeacherAppDraft draft = TeacherAppDraft::hydrate(std::nullopt);
  for (const TeacherAppFlag *flag :
       {&setting::enableGames, &setting::enableDictionary, &setting::enableDictation, &setting::enableQuestionBank,
        &setting::enableAiTutor, &setting::showExams, &setting::showNotes, &setting::showSchedules,
        &setting::showBooking, &setting::showContact})
    draft.setFlag(*flag, false);
  for (const TeacherAppFlag *flag : on) draft.setFlag(*flag, true);
  return draft;
}

QStringList shownNavigation(const TeacherAppPreviewCard &card) {
  QStringList labels;
  for (QWidget *item : card.findChildren<QWidget *>(QStringLiteral("previewNavItem"))) {
    const auto *mark = item->findChild<QLabel *>(QStringLiteral("previewNavIcon"));
    const auto *label = item->findChild<QLabel *>(QStringLiteral("previewNavLabel"));
    EXPECT_TRUE(mark && !mark->pixmap().isNull()) << "an icon over each label";
    EXPECT_TRUE(mark && label && mark->geometry().bottom() <= label->geometry().top()) << "the icon stands over it";
    if (label) labels << label->text();
  }
  return labels;
}

class TeacherAppPreviewCardTest : public PlatformTest {};

TEST_F(TeacherAppPreviewCardTest, TheNavigationShowsAnIconOverALabelForEachPartLeftOn) {
  const QString home = QStringLiteral(u"الرئيسية");
  const QString games = QStringLiteral(u"الألعاب والمذاكرة");
  const QString exams = QStringLiteral(u"الاختبارات والمذكرات");
  const QString booking = QStringLiteral(u"الحجز والتواصل");
  const struct {
    std::initializer_list<const TeacherAppFlag *> on;
    QStringList shown;
  } cases[] = {
      {{}, {home}},
      {{&setting::enableAiTutor}, {home, games}},
      {{&setting::showNotes, &setting::showContact}, {home, exams, booking}},
      {{&setting::enableDictation, &setting::showExams, &setting::showSchedules}, {home, games, exams, booking}},
  };
  for (const auto &c : cases) {
    TeacherAppPreviewCard card(draftWith(c.on), std::nullopt, QStringLiteral("https://a.example/t/mr-ahmed"), {});
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    EXPECT_EQ(shownNavigation(card), c.shown);
  }
}

TEST_F(TeacherAppPreviewCardTest, TheLinkRowShowsTheLinkBetweenItsIconsAndCopiesOnATap) {
  const QString link = QStringLiteral("https://a.example/t/mr-ahmed");
  int copies = 0;
  TeacherAppPreviewCard card(draftWith({}), std::nullopt, link, [&copies] { ++copies; });
  card.resize(420, card.sizeHint().height());
  card.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  auto *row = card.findChild<QPushButton *>(QStringLiteral("previewLinkRow"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->findChild<ElidedLabel *>(QStringLiteral("previewLink"))->fullText(), link);
  const auto *linkIcon = row->findChild<QLabel *>(QStringLiteral("previewLinkIcon"));
  const auto *copyIcon = row->findChild<QLabel *>(QStringLiteral("previewCopyIcon"));
  ASSERT_TRUE(linkIcon && copyIcon) << "a link icon and a copy icon";
  EXPECT_FALSE(linkIcon->pixmap().isNull());
  EXPECT_FALSE(copyIcon->pixmap().isNull());
  EXPECT_LT(linkIcon->geometry().right(), copyIcon->geometry().left()) << "the link icon leads, left to right";
  QTest::mouseClick(row, Qt::LeftButton, {}, copyIcon->geometry().center());
  EXPECT_EQ(copies, 1);
}

}  // namespace
