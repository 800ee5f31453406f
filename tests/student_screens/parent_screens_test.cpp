// The parent's two screens as a user meets them: the activity dashboard of this device and
// the hub that links a child by slug and code and prints its report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/pdf/printing.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/url_launcher.h"
#include "student_screens/child_portal_card.h"
#include "student_screens/parent_activity_dashboard_page.h"
#include "student_screens/parent_hub_page.h"
#include "student_screens/parent_link_child_sheet.h"
#include "students/student_portal_code.h"
#include "students/activity_log_service.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

namespace {
// Prints to a PDF file instead of showing the dialog, noting what the hub looked like then.
class RecordingPrinting : public Printing {
 public:
  ParentHubPage *hub = nullptr;
  QString output;
  QString job;
  bool busyWhilePrinting = false;
  bool printed = false;
  QCoro::Task<bool> print(const QString &jobName, Layout layout) override {
    job = jobName;
    busyWhilePrinting = hub->isReportBusy() && !hub->findChild<QPushButton *>("childReport")->isEnabled();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    printed = layout(printer);
    co_return printed;
  }
  std::optional<QString> sharePdf(const QByteArray &, const QString &) override { return std::nullopt; }
};

class RecordingUrlLauncher : public UrlLauncher {
 public:
  QList<QUrl> opened;
  bool open(const QUrl &url) override {
    opened.append(url);
    return true;
  }
};

class ParentScreensTest : public PlatformTest {
 protected:
  void SetUp() override { Clock::setFixedNowForTesting(QDateTime(QDate(2026, 3, 3), QTime(9, 5))); }
  void TearDown() override { Clock::resetForTesting(); }
  static QString valueOf(QWidget &page, const char *card) {
    return page.findChild<QWidget *>(card)->findChild<QLabel *>("value")->text();
  }
  static void seedChild() {
    seedDocument(QStringLiteral("teachers/t1"), Json{{"appSlug", "mr-ahmed"},
                                                     {"displayName", "Ahmed"},
                                                     {"whatsapp", "01012345678"},
                                                     {"appConfig", {{"showStudentFees", true}}}});
    seedDocument(QStringLiteral("teachers/t1/student_portals/") +
                     student_portal_code::documentId(QStringLiteral("ST-4821-K7QFM-2XD9P")),
                 Json{{"name", "Omar"},
                      {"feeStatus", "paid"},
                      {"teacherNote", "Keep reading"},
                      {"grades", Json::array({Json{{"title", "Quiz"}, {"score", 9}, {"percent", 90}}})},
                      {"attendanceHistory", Json::array({Json{{"date", "2026-03-01"}, {"status", "absent"}}})}});
  }
};

TEST_F(ParentScreensTest, DashboardShowsTheDevicesFiguresAndDays) {
  {
    ParentActivityDashboardPage fresh;
    QTRY_VERIFY_WITH_TIMEOUT(!fresh.isLoading(), 10000);
    EXPECT_EQ(fresh.figures(), (QList<int>{0, 0, 0, 0}));
    EXPECT_NE(fresh.findChild<QLabel *>("emptyLog"), nullptr);
    EXPECT_EQ(fresh.findChild<QWidget *>("quizzesCard")->findChild<QLabel *>("third"), nullptr);
  }
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 3, 2), QTime(23, 50)));
  ActivityLogService::recordPageRead(QStringLiteral("/d/a.pdf"), 1, QStringLiteral("Unit 1"));
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 3, 3), QTime(9, 5)));
  ActivityLogService::recordPageRead(QStringLiteral("/d/a.pdf"), 2, QStringLiteral("Unit 1"));
  ActivityLogService::recordQuizResult(3, QStringLiteral("Unit 1"), 4);
  ActivityLogService::log(QStringLiteral("download"), QStringLiteral("download"));
  auto statuses = []() -> QCoro::Task<QHash<QString, QString>> {
    co_return QHash<QString, QString>{{"a", "mastered"}, {"b", "mastered"}, {"c", "hard"}, {"d", "new"}};
  };
  for (int shown = 0; shown < 2; ++shown) {
    ParentActivityDashboardPage page(statuses);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
    EXPECT_EQ(page.figures(), (QList<int>{1, 2, 1, 2})) << shown;
    EXPECT_EQ(page.findChild<QWidget *>("quizzesCard")->findChild<QLabel *>("third")->text(),
              QStringLiteral(u"متوسط النتيجة: 75%"));
    EXPECT_EQ(page.findChild<QWidget *>("masteredCard")->findChild<QLabel *>("third")->text(),
              QStringLiteral(u"(1 تحتاج مراجعة)"));
    EXPECT_EQ(page.findChild<QLabel *>("entryCount")->text(), QStringLiteral(u"3 أنشطة مسجلة"));
    // The reading before midnight counts yesterday; today holds the quiz and the download.
    EXPECT_EQ(page.findChild<QLabel *>("dayLine")->text(),
              QStringLiteral(u"نشاط اليوم: 2 • أيام متتالية من المذاكرة: 2"));
  }
  const struct {
    QDateTime when;
    const char *shown;
  } times[] = {{QDateTime(QDate(2026, 3, 3), QTime(9, 5)), "3/3 09:05"},
               {QDateTime(QDate(2026, 11, 12), QTime(17, 40)), "11/12 17:40"}};
  for (const auto &t : times) EXPECT_EQ(ParentActivityDashboardPage::entryTime(t.when), t.shown);
}

TEST_F(ParentScreensTest, HubLinksAChildByTypedSlugAndCodeAndShowsItsCard) {
  seedChild();
  ParentHubPage hub({});
  QTRY_VERIFY_WITH_TIMEOUT(!hub.isLoading(), 10000);
  EXPECT_NE(hub.findChild<QWidget *>("emptyStateCard"), nullptr);
  EXPECT_EQ(hub.findChild<QPushButton *>("linkButton")->text(), QStringLiteral(u"ربط ابني بكود الطالب"));

  ParentLinkChildSheet sheet({});
  auto *slug = sheet.findChild<QLineEdit *>("teacherSlugField");
  auto *code = sheet.findChild<QLineEdit *>("studentCodeField");
  QPushButton *confirm = sheet.findChild<QPushButton *>("confirmLink");
  QTest::mouseClick(confirm, Qt::LeftButton);
  EXPECT_EQ(sheet.errorText(), QStringLiteral(u"يرجى إدخال كود المعلم وكود الطالب معاً."));
  slug->setText(QStringLiteral("https://web.example/t/mr-ahmed?sc=ST-4821"));
  code->setText(QStringLiteral("st 9999 k7qfm 2xd9p"));
  QTest::mouseClick(confirm, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!sheet.isBusy(), 10000);
  EXPECT_TRUE(sheet.errorText().contains("ST-9999"));
  // Codes pasted from a chat carry marks nobody sees and dashes of other kinds.
  const auto paste = [](QLineEdit *field, const QString &text) {
    field->clear();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  };
  // The short code alone, as older cards print it, opens nothing and says what to type.
  paste(code, QStringLiteral(u"\u200FST\u20114821\u200F"));
  QTest::mouseClick(confirm, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!sheet.isBusy(), 10000);
  EXPECT_TRUE(sheet.errorText().contains(QStringLiteral(u"الكود الكامل"))) << sheet.errorText().toStdString();
  EXPECT_TRUE(sheet.errorText().startsWith(QStringLiteral(u"كود الطالب (ST-4821) ناقص")))
      << sheet.errorText().toStdString();
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("parent_linked_children_v1")));  // nothing stored
  paste(slug, QStringLiteral(u"\u200Emr\u2011ahmed\u200B"));
  paste(code, QStringLiteral(u"\u200F\u202Bst\u00A0\u0664\u0668\u0662\u0661\u2013k7qfm\u2011\u06F2xd\u06F9p\u202C"));
  QTest::mouseClick(confirm, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(Preferences::containsKey(QStringLiteral("parent_linked_children_v1")), 10000);

  runTask(hub.loadAll());
  ASSERT_EQ(hub.snapshots().size(), 1);
  EXPECT_EQ(hub.snapshots().front().child.studentCode, "ST-4821-K7QFM-2XD9P");
  EXPECT_EQ(hub.findChild<QLabel *>("codeChip")->text(), "ST-4821");  // the secret stays off the card
  EXPECT_EQ(hub.findChild<QPushButton *>("linkButton")->text(), QStringLiteral(u"إضافة ابن آخر"));
  auto *card = hub.findChild<ChildPortalCard *>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->findChild<QLabel *>("childName")->text(), "Omar");
  EXPECT_NE(card->findChild<QLabel *>("absenceBanner"), nullptr);
  EXPECT_EQ(card->findChild<QLabel *>("feeLine")->text(), QStringLiteral(u"✓ حالة الاشتراك الشهري: تم السداد"));
  // The teacher's local number becomes the international one of the chat link.
  auto launcher = std::make_shared<RecordingUrlLauncher>();
  PlatformServices withLauncher = Platform::services();
  withLauncher.urlLauncher = launcher;
  Platform::install(withLauncher);
  QTest::mouseClick(card->findChild<QPushButton *>("whatsappTeacher"), Qt::LeftButton);
  ASSERT_EQ(launcher->opened.size(), 1);
  EXPECT_EQ(launcher->opened.front().toString(QUrl::RemoveQuery), "https://wa.me/201012345678");
  EXPECT_TRUE(
      QUrlQuery(launcher->opened.front()).queryItemValue("text", QUrl::FullyDecoded).contains("Omar (ST-4821)"));
  EXPECT_EQ(card->findChild<QLabel *>("alertLabel"), nullptr);  // first sight: no alert

  // The report goes to the print dialog under its name, one report at a time.
  auto printing = std::make_shared<RecordingPrinting>();
  printing->hub = &hub;
  printing->output = root_->path() + QStringLiteral("/printed.pdf");
  PlatformServices services = Platform::services();
  services.printing = printing;
  Platform::install(services);
  QTest::mouseClick(card->findChild<QPushButton *>("childReport"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!printing->job.isEmpty() && !hub.isReportBusy(), 20000);
  EXPECT_EQ(printing->job, "parent_report_ST-4821.pdf");
  EXPECT_TRUE(printing->busyWhilePrinting);
  EXPECT_TRUE(printing->printed);
  EXPECT_TRUE(card->findChild<QPushButton *>("childReport")->isEnabled());
  EXPECT_GT(QFileInfo(printing->output).size(), 0);
}

TEST_F(ParentScreensTest, AChildThatCannotBeFoundShowsWhyAndCanBeUnlinked) {
  Preferences::setString(QStringLiteral("parent_linked_children_v1"),
                         QStringLiteral(R"([{"teacherSlug":"gone","studentCode":"ST-1"}])"));
  ParentHubPage hub({});
  QTRY_VERIFY_WITH_TIMEOUT(!hub.isLoading(), 10000);
  auto *card = hub.findChild<ChildPortalCard *>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->findChild<QLabel *>("childError")->text(),
            QStringLiteral(u"لم يتم العثور على معلم بهذا الكود (gone)."));
  QTest::mouseClick(card->findChild<QWidget *>("removeChild"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(hub.findChild<QWidget *>("emptyStateCard") != nullptr, 10000);
  EXPECT_EQ(Preferences::getString(QStringLiteral("parent_linked_children_v1"), QString()), "[]");
}
}  // namespace
