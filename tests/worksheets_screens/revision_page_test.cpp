// The revision sheet studio as the teacher uses it: what it opens on, the branding it stores,
// the choices a unit change keeps, the AI capsule, the two editor tabs and the file it saves.
#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QPdfDocument>
#include <QSlider>
#include <QToolButton>

#include "platform/core/preferences.h"
#include "platform/core/number_forms.h"
#include "platform/ui/pdf_preview_control.h"
#include "support/qt_events.h"
#include "platform/ui/choice_chips.h"
#include "screen_fixture.h"
#include "services/gemini_proxy_service.h"
#include "support/fake_ai_proxy.h"
#include "worksheets/revision_content_editor_tab.h"
#include "worksheets/revision_studio_settings_tab.h"
#include "worksheets/unit_revision_sheet_page.h"
#include "worksheets/unified_curriculum_selector.h"

namespace {

class RevisionPageTest : public WorksheetScreenTest {
 protected:
  std::unique_ptr<UnitRevisionSheetPage> open(const QString &grade, int unit) {
    auto page = std::make_unique<UnitRevisionSheetPage>(grade, unit);
    page->resize(1100, 800);
    waitLoaded(*page);
    return page;
  }
  static void waitLoaded(UnitRevisionSheetPage &page) {
    EXPECT_TRUE(eventually([&] { return !page.isLoading() && page.model(); }));
  }
  static void changeUnit(UnitRevisionSheetPage &page, int unit) {
    page.selectUnit(unit);
    waitLoaded(page);
  }
  static QString cardTitle(QWidget *page, const char *card) {
    QWidget *found = page->findChild<QWidget *>(QString::fromLatin1(card));
    return found ? found->findChild<QLabel *>(QStringLiteral("cardTitle"))->text() : QString();
  }
};

TEST_F(RevisionPageTest, OpensOnTheNormalisedGradeAndAListedUnitWithDefaultBranding) {
  Preferences::setString(UnitRevisionSheetPage::kSubtitleKey, QStringLiteral("  "));
  auto page = open(QStringLiteral("kg2"), 9);
  EXPECT_EQ(page->selectedGradeId(), QStringLiteral("prep3"));
  EXPECT_EQ(page->selectedUnitNumber(), 1);
  EXPECT_EQ(page->model()->unitNumber, 1);
  EXPECT_EQ(page->teacherNameField->text(), QStringLiteral(u"مستر اللغة الإنجليزية"));
  EXPECT_EQ(page->teacherSubtitleField->text(), QStringLiteral(u"مُعد ومُعلم اللغة الإنجليزية"));
  EXPECT_EQ(page->model()->layoutMode, RevisionSheetLayoutMode::compactCapsule);
  EXPECT_EQ(page->model()->theme, RevisionSheetTheme::royalNavy);
  auto *grade = page->findChild<UnifiedCurriculumSelector *>()->gradeField();
  EXPECT_EQ(grade->currentData().toString(), QStringLiteral("prep3"));
  EXPECT_EQ(grade->objectName(), QStringLiteral("rev_grade_prep3"));
}

TEST_F(RevisionPageTest, ASignedInTeachersDirectoryNameIsTheDefaultName) {
  TeacherProfile profile;
  profile.uid = QStringLiteral("t1");
  profile.displayName = QStringLiteral("Account Name");
  profile.claimedTeacherName = QStringLiteral(" Mr. Directory ");
  TeacherAuthService::currentProfileNotifier().set(profile);
  auto page = open(QStringLiteral("p4"), 1);
  EXPECT_EQ(page->teacherNameField->text(), QStringLiteral("Mr. Directory"));
  EXPECT_EQ(page->model()->teacherName, QStringLiteral("Mr. Directory"));
}

TEST_F(RevisionPageTest, AUnitChangeKeepsLayoutThemeAndScaleButNotTheSwitches) {
  auto page = open(QStringLiteral("prep2"), 4);
  EXPECT_EQ(UnitRevisionSheetPage::sheetFileName(*page->model()), QStringLiteral("PREP2_Unit4_Revision_Capsule.pdf"));
  page->updateModel(page->model()->copyWith({.layoutMode = RevisionSheetLayoutMode::fullBooklet,
                                             .theme = RevisionSheetTheme::emeraldAcademy,
                                             .fontScale = 1.1,
                                             .includeGrammar = false}));
  changeUnit(*page, 2);
  EXPECT_EQ(page->model()->unitNumber, 2);
  EXPECT_EQ(page->model()->layoutMode, RevisionSheetLayoutMode::fullBooklet);
  EXPECT_EQ(page->model()->theme, RevisionSheetTheme::emeraldAcademy);
  EXPECT_DOUBLE_EQ(page->model()->fontScale, 1.1);
  EXPECT_TRUE(page->model()->includeGrammar);
  EXPECT_EQ(page->accent(), QColor(0x065F46));
  EXPECT_EQ(page->previewKey(), QStringLiteral("rev_pdf_prep2_u2_%1").arg(page->pdfRevision()));
  // A grade without the unit opens its first one.
  page->selectGrade(QStringLiteral("sec2"));
  waitLoaded(*page);
  EXPECT_EQ(page->model()->gradeId, QStringLiteral("sec2_bac"));
  EXPECT_EQ(UnitRevisionSheetPage::sheetFileName(*page->model()),
            QStringLiteral("SEC2_BAC_Unit2_Revision_Capsule.pdf"));
}

TEST_F(RevisionPageTest, BrandingFieldsStoreAllFourKeysAndTheTitleNone) {
  auto page = open(QStringLiteral("p5"), 2);
  page->teacherPhoneField->setFocus();
  QTest::keyClicks(page->teacherPhoneField, QStringLiteral("0100"));
  EXPECT_EQ(page->model()->teacherPhone, QStringLiteral("0100"));
  EXPECT_EQ(Preferences::getString(QStringLiteral("rev_sheet_teacher_phone"), QString()), QStringLiteral("0100"));
  EXPECT_EQ(Preferences::getString(QStringLiteral("rev_sheet_teacher_name"), QString()),
            QStringLiteral(u"مستر اللغة الإنجليزية"));
  EXPECT_TRUE(Preferences::getString(QStringLiteral("rev_sheet_footer_note")).has_value());
  Preferences::remove(QStringLiteral("rev_sheet_teacher_name"));
  QTest::keyClicks(page->customTitleField, QStringLiteral("Final "));
  EXPECT_EQ(page->model()->customSheetTitle, QStringLiteral("Final "));
  EXPECT_FALSE(Preferences::getString(QStringLiteral("rev_sheet_teacher_name")).has_value());

  // A cleared name stays cleared on the next unit.
  page->teacherNameField->clear();
  changeUnit(*page, 3);
  EXPECT_EQ(page->model()->teacherName, QString());
}

TEST_F(RevisionPageTest, SwitchesAndTheFontScaleSliderChangeTheSheet) {
  auto page = open(QStringLiteral("p6"), 1);
  auto *settings = page->findChild<RevisionStudioSettingsTab *>();
  EXPECT_EQ(settings->fontScaleValue()->text(), QStringLiteral("100%"));
  settings->fontScaleSlider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_DOUBLE_EQ(page->model()->fontScale, 0.95);
  EXPECT_EQ(settings->fontScaleValue()->text(), QStringLiteral("95%"));
  QTest::mouseClick(settings->sectionSwitch(8), Qt::LeftButton);
  EXPECT_TRUE(page->model()->includeWatermark);
  const int revision = page->pdfRevision();
  // Choosing the chosen theme sets it again.
  QTest::mouseClick(settings->themeChips()->chip(0), Qt::LeftButton);
  EXPECT_GT(page->pdfRevision(), revision);
  QTest::mouseClick(settings->themeChips()->chip(3), Qt::LeftButton);
  EXPECT_EQ(page->model()->theme, RevisionSheetTheme::inkSaverBw);
  flushDeletes();
  EXPECT_EQ(page->accent(), QColor(0x1F2937));
}

TEST_F(RevisionPageTest, TheContentEditorSelectsAddsAndDeletes) {
  auto page = open(QStringLiteral("prep2"), 4);
  QList<RevisionVocabRow> rows;
  for (int i = 0; i < 20; ++i)
    rows << RevisionVocabRow{QStringLiteral("w%1").arg(i), {}, QStringLiteral(u"م"), {}, {}, {}, {}, false};
  page->updateModel(page->model()->copyWith({.vocabRows = rows,
                                             .grammarPoints = QList<RevisionGrammarPoint>{{"T", "E", {}, false}},
                                             .confusableNotes = QStringList{QStringLiteral("note")}}));
  page->showTab(1);
  QTest::mouseClick(child<QPushButton>(page.get(), "topSixteenWords"), Qt::LeftButton);
  EXPECT_EQ(cardTitle(page.get(), "vocabCard"),
            QStringLiteral(u"المفردات المختارة (") + number_forms::fraction(16, 20) + u')');
  EXPECT_FALSE(page->model()->vocabRows[16].selected);

  QTest::mouseClick(child<QPushButton>(page.get(), "addWord"), Qt::LeftButton);
  QDialog *form = openForm(page.get());
  fill(form, "vocabWord", QStringLiteral(" trend "));
  confirm(form);  // no meaning yet: the form stays
  EXPECT_TRUE(form->isVisible());
  fill(form, "vocabMeaning", QStringLiteral(u"موضة"));
  confirm(form);
  ASSERT_TRUE(eventually([&] { return page->model()->vocabRows.size() == 21; }));
  EXPECT_EQ(page->model()->vocabRows.first().word, QStringLiteral("trend"));
  EXPECT_EQ(cardTitle(page.get(), "vocabCard"),
            QStringLiteral(u"المفردات المختارة (") + number_forms::fraction(17, 21) + u')');

  QTest::mouseClick(child<QPushButton>(page.get(), "addGrammar"), Qt::LeftButton);
  form = openForm(page.get());
  fill(form, "grammarExplanation", QStringLiteral("Only an explanation"));
  confirm(form);
  ASSERT_TRUE(eventually([&] { return page->model()->grammarPoints.size() == 2; }));
  EXPECT_EQ(page->model()->grammarPoints.last().title, QStringLiteral(u"ملاحظة هامة"));

  // Deleting every point leaves the hint, while the note stays.
  for (int i = 0; i < 2; ++i) {
    QList<QToolButton *> deletes = page->findChildren<QToolButton *>(QStringLiteral("deleteItem"));
    ASSERT_EQ(deletes.size(), 3 - i);
    QTest::mouseClick(deletes.last(), Qt::LeftButton);
    flushDeletes();
  }
  EXPECT_TRUE(page->model()->grammarPoints.isEmpty());
  EXPECT_EQ(page->model()->confusableNotes, QStringList{QStringLiteral("note")});
  bool hint = false;
  for (QLabel *label : page->findChildren<QLabel *>())
    hint = hint || label->text().startsWith(QStringLiteral(u"لم تُسجل ملاحظات نحوية بعد"));
  EXPECT_TRUE(hint);
}

TEST_F(RevisionPageTest, WithoutAiSetUpTheButtonSaysSo) {
  auto page = open(QStringLiteral("prep2"), 4);
  const UnitRevisionSheetModel before = *page->model();
  QTest::mouseClick(child<QPushButton>(page.get(), "aiButton"), Qt::LeftButton);
  EXPECT_EQ(lastSnack(), GeminiProxyService::notConfiguredMessage());
  EXPECT_EQ(*page->model(), before);
}

TEST_F(RevisionPageTest, OneEnrichmentAtATimeAndAFailureKeepsTheSheet) {
  FakeAiProxy proxy;
  proxy.answerRaw("busy", 503);
  auto page = open(QStringLiteral("prep3"), 2);
  const UnitRevisionSheetModel before = *page->model();
  auto *ai = child<QPushButton>(page.get(), "aiButton");
  QTest::mouseClick(ai, Qt::LeftButton);
  QTest::mouseClick(ai, Qt::LeftButton);
  EXPECT_TRUE(page->isAiBusy());
  ASSERT_TRUE(eventually([&] { return !page->isAiBusy(); }));
  EXPECT_EQ(proxy.requestCount(), 1);
  EXPECT_EQ(*page->model(), before);
  EXPECT_EQ(lastSnack(), GeminiProxyService::failureReason(GeminiFailure::serverError) +
                             QStringLiteral(u" يمكنك متابعة التحرير والطباعة أوفلاين."));

  proxy.answerText(QStringLiteral(R"({"confusable_notes": ["make vs do"], "writing_tips": ["tip"]})"));
  QTest::mouseClick(ai, Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !page->isAiBusy() && !page->model()->confusableNotes.isEmpty(); }));
  EXPECT_EQ(page->model()->writingTips, QStringList{QStringLiteral("tip")});
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم تكثيف الكبسولة وإضافة الفروق اللغوية وفخاخ الامتحان بنجاح."));
}

// A failed enrichment says what happened: a service that cannot be reached, one that fails, or
// an answer that cannot be read are three different things for the teacher to do about.
TEST_F(RevisionPageTest, AFailedEnrichmentSaysWhyNoCapsuleCame) {
  const QString offline = QStringLiteral(u" يمكنك متابعة التحرير والطباعة أوفلاين.");
  const QString unreadable = GeminiProxyService::failureReason(GeminiFailure::unreadable) + offline;
  struct Case {
    const char *name;
    std::function<void(FakeAiProxy &)> answer;
    QString says;
  };
  const QByteArray deep = QByteArray("{\"text\": ") + QByteArray(400, '[') + QByteArray(400, ']') + "}";
  const Case cases[] = {
      {"no connection", [](FakeAiProxy &proxy) { proxy.endpoint().server().close(); },
       QStringLiteral(u"تعذر الاتصال بخدمة الذكاء الاصطناعي حالياً، يمكنك متابعة التحرير والطباعة أوفلاين.")},
      {"HTTP 500", [](FakeAiProxy &proxy) { proxy.answerRaw("upstream down", 500); },
       GeminiProxyService::failureReason(GeminiFailure::serverError) + offline},
      {"malformed JSON", [](FakeAiProxy &proxy) { proxy.answerRaw("{\"text\": \"cut"); }, unreadable},
      {"bad UTF-8", [](FakeAiProxy &proxy) { proxy.answerRaw("{\"text\": \"\xC3\x28\"}"); }, unreadable},
      {"deep nesting", [&deep](FakeAiProxy &proxy) { proxy.answerRaw(deep); }, unreadable},
  };
  for (const Case &c : cases) {
    FakeAiProxy proxy;
    c.answer(proxy);
    auto page = open(QStringLiteral("prep1"), 1);
    const UnitRevisionSheetModel before = *page->model();
    QTest::mouseClick(child<QPushButton>(page.get(), "aiButton"), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return !page->isAiBusy(); })) << c.name;
    EXPECT_EQ(lastSnack(), c.says) << c.name;
    EXPECT_EQ(*page->model(), before) << c.name;
  }
}

TEST_F(RevisionPageTest, SharingSavesTheSheetUnderItsNameAndThePreviewRendersIt) {
  auto page = open(QStringLiteral("prep2"), 4);
  QTest::mouseClick(child<QToolButton>(page.get(), "shareAction"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !printing_->sharedBytes.isEmpty(); }));
  EXPECT_EQ(printing_->sharedName, QStringLiteral("PREP2_Unit4_Revision_Capsule.pdf"));
  EXPECT_TRUE(printing_->sharedBytes.startsWith("%PDF"));
  EXPECT_EQ(Preferences::getString(QStringLiteral("rev_sheet_teacher_name"), QString()),
            QStringLiteral(u"مستر اللغة الإنجليزية"));

  page->show();
  page->showTab(2);
  auto *preview = page->findChild<PdfPreviewControl *>();
  ASSERT_TRUE(eventually([&] { return preview->renderedKey() == page->previewKey(); }));
  EXPECT_TRUE(preview->bytes().startsWith("%PDF"));
  EXPECT_EQ(preview->documentName(), QStringLiteral("PREP2_Unit4_Revision_Capsule.pdf"));
  // A change while the preview shows renders it again.
  page->updateModel(page->model()->copyWith({.includeVocab = false}));
  ASSERT_TRUE(eventually([&] { return preview->renderedKey() == page->previewKey(); }));
}

}  // namespace
