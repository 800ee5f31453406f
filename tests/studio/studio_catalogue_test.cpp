#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "studio/studio_tool_catalogue.h"
#include "studio_fixture.h"
#include "studio_screens/studio_search_sheet.h"
#include "support/waits.h"

namespace {

TEST(StudioCatalogue, SearchMatchesTitlesSubtitlesAndCategoriesNeverIds) {
  struct Case {
    QString query;
    QStringList ids;
  };
  const Case cases[] = {
      {QStringLiteral("PDF"),
       {"flashcards", "exam_results_remedial", "certificates", "schedule_and_qr_cards", "teacher_finance"}},
      {QStringLiteral(" pdf "),
       {"flashcards", "exam_results_remedial", "certificates", "schedule_and_qr_cards", "teacher_finance"}},
      {QStringLiteral(u"واتساب"), {"communication_hub", "teacher_finance"}},
      {QStringLiteral(u"التقييم"),
       {"weekly_assessment", "exam_generator", "online_exam_builder", "free_exam_builder", "teacher_bank_codes",
        "exam_results_remedial"}},
      {QStringLiteral(u"القاموس"), {"talking_dict", "english_dictionary"}},
      {QStringLiteral("dictation"), {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(idsOf(studio_catalogue::search(catalogue(), c.query)), c.ids) << c.query.toStdString();
  EXPECT_EQ(studio_catalogue::search(catalogue(), QStringLiteral("  ")).size(), 24);
}

TEST(StudioCatalogue, FiveCategoriesHoldTheToolsInCatalogueOrderWithTheirShortLabels) {
  const QList<StudioToolGroup> groups = studio_catalogue::buildToolGroups(catalogue(3));
  QList<qsizetype> sizes;
  for (const StudioToolGroup &g : groups) sizes << g.tools.size();
  EXPECT_EQ(sizes, (QList<qsizetype>{4, 4, 6, 7, 3}));
  const StudioToolItem &bookings = groups[3].tools[1];
  EXPECT_EQ(bookings.title, QStringLiteral(u"طلبات الحجز ومحفظة الأرباح (3 جديد)"));
  EXPECT_EQ(studio_catalogue::shortToolChipLabel(bookings.id, bookings.title), QStringLiteral(u"طلبات الحجز"));
  EXPECT_EQ(studio_catalogue::shortToolChipLabel(QStringLiteral("teacher_app_builder"), groups[3].tools[0].title),
            QStringLiteral(u"تطبيقي الخاص"));
  EXPECT_EQ(studio_catalogue::shortToolChipLabel(QStringLiteral("dictation"), {}), QStringLiteral(u"تسميع A/B"));
}

TEST(StudioSearchSheet, TypingAnArabicWordListsTheMatchingToolsAndATapGivesItBack) {
  QWidget host;
  host.resize(900, 700);
  QWidget *sheet = studio_search_sheet::content(catalogue(), &host);
  sheet->setParent(&host);
  auto *field = sheet->findChild<QLineEdit *>(QStringLiteral("studioSearchField"));
  ASSERT_NE(field, nullptr);
  auto rows = [sheet] {
    QStringList ids;
    for (QPushButton *row : sheet->findChildren<QPushButton *>())
      if (row->objectName().startsWith(QStringLiteral("studioSearchResult_")) && !row->isHidden())
        ids << row->objectName().mid(19);
    return ids;
  };
  EXPECT_EQ(rows().size(), 24);
  field->setText(QStringLiteral(u"تسميع"));
  runQueuedWork();
  EXPECT_EQ(rows(), (QStringList{"flashcards", "dictation"})) << "a subtitle and a title";
  field->setText(QStringLiteral(u"لا شيء يطابق"));
  runQueuedWork();
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_NE(sheet->findChild<QWidget *>(QStringLiteral("studioSearchNothing")), nullptr);
}

}  // namespace
