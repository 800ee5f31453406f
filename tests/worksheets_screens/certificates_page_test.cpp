// The certificates and honour board studio: its starting content, the people added one by one
// or pasted, deletions, the delayed preview refresh and what it shares.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/core/text_limits.h"
#include "platform/core/workspace_files.h"
#include "platform/core/preferences.h"
#include "platform/ui/pdf_preview_control.h"
#include "screen_fixture.h"
#include "worksheets/certificates_and_honor_board_page.h"

namespace {

class CertificatesPageTest : public WorksheetScreenTest {
 protected:
  static QStringList names(const CertificatesAndHonorBoardPage &page) {
    QStringList out;
    for (const CertificateRecipient &r : page.people().recipients) out << r.name;
    return out;
  }
};

TEST_F(CertificatesPageTest, OpensWithSamplesTheClampedTabAndTheContextTitle) {
  CertificatesAndHonorBoardPage samples;
  EXPECT_EQ(samples.people().recipients.size(), 1);
  ASSERT_EQ(samples.people().entries.size(), 3);
  EXPECT_EQ(samples.people().entries[0].name, samples.people().recipients[0].name);
  EXPECT_EQ(samples.currentTab(), 0);
  EXPECT_EQ(samples.teacherField->text(), QStringLiteral(u"مستر اللغة الإنجليزية"));
  EXPECT_EQ(samples.institutionField->text(), QStringLiteral("Tarnavelo"));
  EXPECT_EQ(samples.reasonField->text(), QStringLiteral(u"تقديراً لجهوده المتميزة وتفوقه في مادة اللغة الإنجليزية"));
  samples.removeRecipient(0);  // a lone recipient stays
  EXPECT_EQ(samples.people().recipients.size(), 1);
  EXPECT_EQ(samples.pdfButtonLabel(), QStringLiteral(u"حفظ / مشاركة PDF"));

  CertificatesAndHonorBoardPage context({.initialTab = 5, .contextTitle = QStringLiteral("Unit 3 Quiz")});
  EXPECT_EQ(context.currentTab(), 1);
  EXPECT_EQ(context.reasonField->text(), QStringLiteral(u"تقديراً لتفوقه وتميزه في Unit 3 Quiz"));
  EXPECT_EQ(context.gradeExamField->text(), QStringLiteral("Unit 3 Quiz"));
  CertificatesAndHonorBoardPage first({.initialTab = -1});
  EXPECT_EQ(first.currentTab(), 0);
}

TEST_F(CertificatesPageTest, StoredNamesAndTheTeachersProfileFillTheBranding) {
  TeacherProfile profile;
  profile.uid = QStringLiteral("t1");
  profile.displayName = QStringLiteral("Hany");
  profile.schoolName = QStringLiteral(" Nile School ");
  TeacherAuthService::currentProfileNotifier().set(profile);
  CertificatesAndHonorBoardPage fromProfile;
  EXPECT_EQ(fromProfile.teacherField->text(), QStringLiteral("Hany"));
  EXPECT_EQ(fromProfile.institutionField->text(), QStringLiteral("Nile School"));
  Preferences::setString(QStringLiteral("rev_sheet_teacher_name"), QStringLiteral(" Mr. Stored "));
  Preferences::setString(QStringLiteral("cert_institution_name"), QStringLiteral("Centre"));
  CertificatesAndHonorBoardPage stored;
  EXPECT_EQ(stored.teacherField->text(), QStringLiteral("Mr. Stored"));
  EXPECT_EQ(stored.institutionField->text(), QStringLiteral("Centre"));
}

TEST_F(CertificatesPageTest, APastedListReplacesBothListsInOrder) {
  CertificatesAndHonorBoardPage page;
  page.pasteNames(QStringLiteral("Ali\r\n\r\n  Mona  \r\nAli"), QStringLiteral(" 3/2 "));
  EXPECT_EQ(names(page), (QStringList{"Ali", "Mona", "Ali"}));
  const auto &r = page.people().recipients;
  EXPECT_EQ(r[2].achievement, QStringLiteral(u"متفوق #3"));
  EXPECT_EQ(r[0].group, QStringLiteral("3/2"));
  ASSERT_EQ(page.people().entries.size(), 3);
  EXPECT_EQ(page.people().entries[1], (HonorBoardEntry{2, "Mona", "3/2", QStringLiteral(u"امتياز")}));
  EXPECT_EQ(page.pdfButtonLabel(), QStringLiteral(u"PDF (3 شهادات)"));
  page.pasteNames(QStringLiteral("Sara"), QString());
  EXPECT_EQ(page.people().entries[0].scoreText, QStringLiteral(u"درجة التميز"));
  const int revision = page.previewRevision();
  page.pasteNames(QStringLiteral(" \n \n"), QStringLiteral("x"));
  EXPECT_EQ(names(page), QStringList{"Sara"});
  EXPECT_EQ(page.previewRevision(), revision);
}

TEST_F(CertificatesPageTest, OnePersonLandsOnBothDocumentsAndDeletionsKeepTheBoardsRanks) {
  CertificatesAndHonorBoardPage page;
  page.addPerson(QStringLiteral(" Omar "), QStringLiteral("3/1"), QStringLiteral("95%"), QString());
  ASSERT_EQ(page.people().entries.size(), 4);
  EXPECT_EQ(page.people().entries[3], (HonorBoardEntry{4, "Omar", "95%", QStringLiteral(u"متميز")}));
  EXPECT_EQ(page.people().recipients[1].name, QStringLiteral("Omar"));

  CertificatesAndHonorBoardPage few({.recipients = QList<CertificateRecipient>{{"A"}, {"B"}, {"C"}},
                                     .honorEntries = QList<HonorBoardEntry>{{1, "A", "", ""}}});
  few.removeRecipient(1);
  EXPECT_EQ(names(few), (QStringList{"A", "C"}));
  EXPECT_EQ(few.people().entries.size(), 1);
}

TEST_F(CertificatesPageTest, AddingThroughTheFormNeedsAName) {
  CertificatesAndHonorBoardPage page;
  QTest::mouseClick(child<QPushButton>(&page, "addRecipientButton"), Qt::LeftButton);
  QDialog *form = openForm(&page);
  fill(form, "personGroup", QStringLiteral("3/2"));
  confirm(form);
  EXPECT_TRUE(form->isVisible());
  fill(form, "personName", QStringLiteral("<b>Laila</b>"));
  confirm(form);
  ASSERT_TRUE(eventually([&] { return page.people().recipients.size() == 2; }));
  EXPECT_EQ(page.people().recipients[1].name, QStringLiteral("<b>Laila</b>"));
  EXPECT_EQ(page.people().recipients[1].group, QStringLiteral("3/2"));
}

TEST_F(CertificatesPageTest, ANameLongerThanANameMayBeIsRefusedNamingItsLine) {
  CertificatesAndHonorBoardPage page;
  const QStringList before = names(page);
  QTest::mouseClick(child<QPushButton>(&page, "bulkNamesButton"), Qt::LeftButton);
  QDialog *form = openForm(&page);
  ASSERT_NE(form, nullptr);
  const QString longName(text_limits::kNameMaxChars + 1, QChar(u'س'));
  fill(form, "bulkNames", QStringLiteral("Ali\n") + longName);
  confirm(form);
  settleUi();
  EXPECT_TRUE(form->isVisible()) << "the form stays open with what was pasted";
  const auto *refusal = child<QLabel>(form, "formRefusal");
  EXPECT_TRUE(refusal->isVisible());
  EXPECT_TRUE(refusal->text().contains(QStringLiteral(u"الاسم في السطر 2"))) << refusal->text().toStdString();
  EXPECT_EQ(names(page), before);
  fill(form, "bulkNames", QStringLiteral("Ali\n") + longName.chopped(1));
  confirm(form);
  ASSERT_TRUE(eventually([&] { return names(page).size() == 2; }));
  EXPECT_EQ(names(page).last(), longName.chopped(1));

  // One name typed in its own field holds to the same bound, and says it.
  QTest::mouseClick(child<QPushButton>(&page, "addRecipientButton"), Qt::LeftButton);
  form = openForm(&page);
  ASSERT_NE(form, nullptr);
  const auto *name = child<QLineEdit>(form, "personName");
  EXPECT_EQ(name->maxLength(), text_limits::kNameMaxChars);
  EXPECT_TRUE(name->toolTip().contains(QString::number(text_limits::kNameMaxChars)));
  form->reject();
}

TEST_F(CertificatesPageTest, TypedTextsRefreshThePreviewsAfterAPauseAndSaveTheSignature) {
  {
    auto page = std::make_unique<CertificatesAndHonorBoardPage>();
    QTest::keyClicks(page->teacherField, QStringLiteral(" X"));
    page.reset();  // closed within the pause: nothing is saved
  }
  EXPECT_FALSE(Preferences::getString(QStringLiteral("rev_sheet_teacher_name")).has_value());
  CertificatesAndHonorBoardPage page;
  const int revision = page.previewRevision();
  QTest::keyClicks(page.teacherField, QStringLiteral("A"));
  QTest::keyClicks(page.teacherField, QStringLiteral("B"));
  EXPECT_EQ(page.previewRevision(), revision);
  ASSERT_TRUE(eventually([&] { return page.previewRevision() > revision; }));
  EXPECT_EQ(page.previewRevision(), revision + 1);
  EXPECT_EQ(Preferences::getString(QStringLiteral("rev_sheet_teacher_name"), QString()),
            QStringLiteral(u"مستر اللغة الإنجليزيةAB"));
  EXPECT_EQ(page.buildCertConfig().teacherName, QStringLiteral(u"مستر اللغة الإنجليزيةAB"));
}

TEST_F(CertificatesPageTest, SharingTheCurrentTabsDocument) {
  CertificatesAndHonorBoardPage page({.recipients = QList<CertificateRecipient>{{"A"}, {"B"}, {"C"}}});
  QTest::mouseClick(child<QPushButton>(&page, "certificatePdfButton"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !printing_->sharedBytes.isEmpty(); }));
  EXPECT_EQ(printing_->sharedName, QStringLiteral("Tarnavelo_Certificates_3.pdf"));
  printing_->sharedBytes.clear();
  page.showTab(1);
  QTest::mouseClick(child<QToolButton>(&page, "shareAction"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !printing_->sharedBytes.isEmpty(); }));
  EXPECT_EQ(printing_->sharedName, QStringLiteral("Tarnavelo_Honor_Board.pdf"));
}

TEST_F(CertificatesPageTest, ThePngOfTheFirstCertificateIsNamedAfterItsStudent) {
  CertificatesAndHonorBoardPage page({.recipients = QList<CertificateRecipient>{{QStringLiteral("Ali/Omar")}}});
  QTest::mouseClick(child<QPushButton>(&page, "certificatePngButton"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !page.isPngBusy(); }));
  const QString expected = WorkspaceFiles::exportsFolder() + QStringLiteral(u"/شهادة تقدير — Ali_Omar.png");
  EXPECT_TRUE(QFileInfo::exists(expected)) << expected.toStdString();
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم حفظ الصورة في مجلد Exports ونسخ النص إلى الحافظة"));

  CertificatesAndHonorBoardPage empty({.recipients = QList<CertificateRecipient>{}});
  QTest::mouseClick(child<QPushButton>(&empty, "certificatePngButton"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !empty.isPngBusy(); }));
  EXPECT_TRUE(QFileInfo::exists(WorkspaceFiles::exportsFolder() + QStringLiteral(u"/شهادة تقدير — الطالب.png")));
}

}  // namespace
