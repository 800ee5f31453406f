// The profile editor through its widgets with a real account: what it opens with, what a
// save stores, the schedules it stages, and that nothing reaches the profile without a save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"
#include "platform/ui/busy_ring.h"
#include "platform/ui/snack_bar.h"
#include "teacher_cloud_test.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/picking_file_selector.h"
#include "support/test_pictures.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/center_schedule.h"
#include "teacher_accounts_ui/center_schedule_dialog.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_edit_profile_sheet.h"
#include "teacher_accounts_ui/teacher_editor_hooks.h"

namespace {

// Drives the profile editor through its widgets, found by object name, and compares three views of
// each save: the stored cloud document, the published profile and the last snack bar. The fixture
// signs a teacher in and gives her a phone and a bio, open() builds a sheet from the profile
// published at that moment, and save() runs the sheet's save to its end. The later suites check
// what the schedule section rests on: the groups ledger, the entry dialog and the functions that
// build and place entries. Rules, loader, hooks and block count are shared by the whole process,
// so TearDown puts them back.
class TeacherEditProfileSheetTest : public TeacherCloudTest {
 protected:
  void SetUp() override {
    // The base goes first: it installs the cloud that the sign-in below needs and drops any
    // teacher left signed in.
    TeacherCloudTest::SetUp();
    SnackBar::resetForTesting();
    uid_ = runTask(TeacherAuthService::signInWithEmail(QStringLiteral("heba@b.c"), QStringLiteral("secret1"), true,
                                                       QStringLiteral("Heba")))
               ->uid;
    // Only the phone and the bio are set. WhatsApp stays missing on purpose, since the opening
    // test relies on the phone standing in for it.
    runTask(
        TeacherAuthService::updateProfile({.phone = QStringLiteral("01112345678"), .bio = QStringLiteral("Old bio")}));
  }
  // A restriction left behind would refuse the writes of later tests, and hooks left behind would
  // hold references to locals of a finished test. The sheet itself is still alive here; it goes
  // with the fixture.
  void TearDown() override {
    CloudRules::restrictForTesting({});
    center_schedule::setGroupsLoader({});
    TeacherEditorHooks::instance() = {};
    TeacherEditorHooks::blockedUsersCount().set(0);
    TeacherAuthService::resetForTesting();
  }
  // May be called again within a test: the new sheet reads the profile as last published, and the
  // earlier sheet is deleted once the new one is built. The saved_ counter is not reset, so it
  // adds up over all sheets of one test.
  void open() {
    sheet_ = std::make_unique<TeacherEditProfileSheet>(*TeacherAuthService::currentProfileNotifier().value(),
                                                       [this] { ++saved_; });
    sheet_->show();
  }
  // Searches the whole widget tree and gives null when no widget has both the name and the type,
  // so renaming an object in the sheet breaks these tests.
  template <typename W>
  W *child(const char *name) const {
    return sheet_->findChild<W *>(QString::fromLatin1(name));
  }
  // Returns only when the save has finished, so checks after it see the final state; what happens
  // during a save has to be caught by a listener.
  void save() { runTask(sheet_->handleSave()); }
  Json stored() { return readAsOperator(QStringLiteral("teachers/") + uid_).data; }

  QString uid_;
  std::unique_ptr<TeacherEditProfileSheet> sheet_;
  int saved_ = 0;
};

// The three texts come from three sources: the WhatsApp field from the phone, the name from the
// sign-in and the bio from the update in SetUp.
TEST_F(TeacherEditProfileSheetTest, OpensWithThePhoneStandingInForAMissingWhatsapp) {
  open();
  EXPECT_EQ(child<QLineEdit>("whatsapp")->text(), QStringLiteral("01112345678"));
  EXPECT_EQ(child<QLineEdit>("displayName")->text(), QStringLiteral("Heba"));
  EXPECT_EQ(child<QPlainTextEdit>("bio")->toPlainText(), QStringLiteral("Old bio"));
  // With no schedules in the profile, the placeholder has to exist in place of the cards.
  EXPECT_TRUE(child<QWidget>("schedulesEmpty"));
  EXPECT_EQ(sheet_->layoutDirection(), Qt::RightToLeft);
}

// Blank input has two meanings here: a name of spaces keeps the old "Heba", while a cleared phone
// is really stored as an empty text.
TEST_F(TeacherEditProfileSheetTest, SaveTrimsClearsAndKeepsAnEmptyNamesOldValue) {
  open();
  child<QLineEdit>("displayName")->setText(QStringLiteral("   "));
  child<QLineEdit>("schoolName")->setText(QStringLiteral("  Nile School  "));
  child<QLineEdit>("phone")->clear();
  // Only the outer whitespace goes. The line break and the two spaces before "line two" are inside
  // the text and must survive the save.
  child<QPlainTextEdit>("bio")->setPlainText(QStringLiteral("  Line one\n  line two  "));
  child<QCheckBox>("allowReviews")->setChecked(false);
  save();
  EXPECT_EQ(saved_, 1);
  const Json doc = stored();
  EXPECT_EQ(doc["displayName"], "Heba");
  EXPECT_EQ(doc["schoolName"], "Nile School");
  // The phone is read from the private contact document, not from the teacher document that holds
  // the other fields.
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + uid_ + QStringLiteral("/private/contact")).data["phone"], "");
  // The field was filled from the phone when the sheet opened, so the save stores that number as
  // WhatsApp even though the phone itself was cleared.
  EXPECT_EQ(doc["whatsapp"], "01112345678");
  EXPECT_EQ(doc["bio"], "Line one\n  line two");
  EXPECT_EQ(doc["allowReviews"], false);
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::success);
}

// While a save or an upload runs its button shows the busy ring and takes no second press; the
// photo badge and the cover button are the camera's again afterwards.
TEST_F(TeacherEditProfileSheetTest, WorkUnderWayShowsTheBusyRingOnItsOwnButton) {
  const auto selector = installPickingFileSelector();
  const QString picture =
      writePickedFile(Folders::ensure(Folders::temp()), QStringLiteral("face.png"), pngBytes(QSize(16, 16)));
  open();
  auto *saveButton = child<QPushButton>("saveProfile");
  auto *badge = child<QPushButton>("photoBadge");
  const QString idle = saveButton->text();
  EXPECT_EQ(idle, QStringLiteral(u"حفظ وتحديث صفحة المعلم فوراً"));
  EXPECT_FALSE(saveButton->icon().isNull());

  // Seen as the saved profile is published, while the save is still under way.
  struct Seen {
    // The defaults describe an idle button, the opposite of what is expected below.
    bool saving = false, busy = false, enabled = true;
    QString text;
  };
  // Stays empty if the profile is never published, which the assertion after the save tells apart
  // from a button seen idle.
  std::optional<Seen> seen;
  QObject watcher;
  TeacherAuthService::currentProfileNotifier().listen(&watcher, [&] {
    // Only the first publication is recorded, so a later one cannot overwrite what was seen in the
    // middle of the save.
    if (!seen) seen = Seen{sheet_->isSaving(), isButtonBusy(saveButton), saveButton->isEnabled(), saveButton->text()};
  });
  save();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->saving);
  EXPECT_TRUE(seen->busy);
  EXPECT_FALSE(seen->enabled);
  EXPECT_EQ(seen->text, QStringLiteral(u"جاري حفظ الإعدادات..."));
  EXPECT_FALSE(isButtonBusy(saveButton));
  EXPECT_EQ(saveButton->text(), idle);

  selector->answers.push_back({picture});
  // The task is held rather than run to its end, so that the badge can be looked at while the
  // upload is still going.
  auto uploading = sheet_->pickAndUploadPhoto();
  // Waiting for the finished task as well ends the wait early if the ring was never seen; the next
  // expectation then fails with its own message.
  ASSERT_TRUE(eventually([&] { return isButtonBusy(badge) || uploading.isReady(); }));
  EXPECT_TRUE(isButtonBusy(badge)) << "the badge shows the ring while the photo is on its way";
  EXPECT_FALSE(badge->isEnabled());
  // Running the held task to its end comes before the last checks, because the badge gets its icon
  // back only when the upload is over.
  runTask(std::move(uploading));
  EXPECT_FALSE(isButtonBusy(badge));
  EXPECT_TRUE(badge->isEnabled());
  EXPECT_FALSE(badge->icon().isNull());
}

// After a refused write the callback must not run and the button must be usable again, so the
// teacher can retry from the same sheet with the typed text.
TEST_F(TeacherEditProfileSheetTest, AFailedCloudWriteIsNotReportedSavedAndTheSheetStays) {
  open();
  child<QLineEdit>("governorate")->setText(QStringLiteral(u"الجيزة"));
  // Refuses every request under teachers/, whatever the operation, which covers both the teacher
  // document and the private contact document below it.
  CloudRules::restrictForTesting(
      [](const RuleRequest &request) { return !request.path.startsWith(QStringLiteral("teachers/")); });
  save();
  EXPECT_EQ(saved_, 0);
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"تعذر الحفظ: ")));
  EXPECT_FALSE(sheet_->isSaving());
  EXPECT_TRUE(child<QPushButton>("saveProfile")->isEnabled());
}

// Too long a text is refused as typed, naming the field, and nothing is written; a bio of
// exactly the limit saves.
TEST_F(TeacherEditProfileSheetTest, OutsizedTextsAreRefusedAsTypedAndNothingIsWritten) {
  open();
  auto *bio = child<QPlainTextEdit>("bio");
  // One character over the limit is the smallest text that must be refused.
  bio->setPlainText(QString(kTeacherBioMaxChars + 1, QLatin1Char('b')));
  save();
  EXPECT_EQ(saved_, 0);
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"النبذة أطول من المسموح")))
      << SnackBar::lastShown()->text.toStdString();
  // The refused text stays in the field at its full length: it is neither cut to the limit nor
  // replaced by the stored bio.
  EXPECT_EQ(bio->toPlainText().size(), kTeacherBioMaxChars + 1);
  EXPECT_TRUE(TeacherAuthService::currentProfileNotifier().value()->bio.size() < kTeacherBioMaxChars);
  // The bio now sits exactly on its limit and passes, so the refusal must come from the
  // governorate, which has the separate limit for single-line fields. The message has to name that
  // field instead.
  bio->setPlainText(QString(kTeacherBioMaxChars, QLatin1Char('b')));
  child<QLineEdit>("governorate")->setText(QString(kProfileLineMaxChars + 1, QLatin1Char('g')));
  save();
  EXPECT_EQ(saved_, 0);
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"المحافظة أطول من المسموح")));
  // Correcting the one field named is enough: the same sheet then saves, and the bio is stored at
  // its full permitted length.
  child<QLineEdit>("governorate")->setText(QStringLiteral(u"الجيزة"));
  save();
  EXPECT_EQ(saved_, 1);
  EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->bio.size(), kTeacherBioMaxChars);
}

// The contact fields take what a teacher writes, as it is written: numbers with brackets and
// dots, addresses without their scheme, even a value no link can be made of. Nothing is refused
// at the save; the page that opens them reads each at the tap.
TEST_F(TeacherEditProfileSheetTest, ContactFieldsAreStoredAsTyped) {
  open();
  const struct {
    const char *field;
    QString typed;
  } cases[] = {
      {"whatsapp", QStringLiteral("(010) 1234-5678")},
      {"phone", QStringLiteral("(02) 2345-6789")},
      {"facebook", QStringLiteral("facebook.com/mr.ahmed")},
      {"telegram", QStringLiteral("t.me/mychannel")},
  };
  // Two spaces are put before each value but not expected back, so "as typed" means apart from the
  // outer whitespace. Brackets, dots and dashes are kept.
  for (const auto &c : cases) child<QLineEdit>(c.field)->setText(QStringLiteral("  ") + c.typed);
  save();
  EXPECT_EQ(saved_, 1);
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::success);
  const Json doc = stored();
  for (const auto &c : cases) {
    if (QLatin1String(c.field) == QLatin1String("phone")) continue;  // kept in the private document
    EXPECT_EQ(doc[c.field], c.typed.toStdString()) << c.field;
  }
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + uid_ + QStringLiteral("/private/contact")).data["phone"],
            "(02) 2345-6789");

  // A second sheet starts from the profile just saved. The counter goes on from 1, hence the 2
  // expected after this save.
  open();
  child<QLineEdit>("telegram")->setText(QStringLiteral("javascript:alert(1)"));
  save();
  EXPECT_EQ(saved_, 2);
  EXPECT_EQ(stored()["telegram"], "javascript:alert(1)");
}

// Follows entries from import to removal to save. Three groups give two entries, because g1 and g2
// have the same hall and grade once spaces and letter case are ignored.
TEST_F(TeacherEditProfileSheetTest, SchedulesAreStagedAndImportedOnceEach) {
  open();
  // Set after the sheet is open, which works because the loader is asked at the time of the import
  // and not when the sheet is built.
  center_schedule::setGroupsLoader([] {
    return QList<ScheduleGroup>{
        {QStringLiteral("g1"), QStringLiteral(" Nasr Hall "), QStringLiteral("Sec 3"), QStringLiteral("Sun"), 7},
        {QStringLiteral("g2"), QStringLiteral("nasr hall"), QStringLiteral(" sec 3 "), QString(), 0},
        {QStringLiteral("g3"), QStringLiteral("Online"), QString(), QString(), 0}};
  });
  sheet_->importSchedulesFromGroups();
  ASSERT_EQ(sheet_->centerSchedules().size(), 2);
  // The first of two equal groups wins, and its entry's id is the group's id behind "grp_", so g1
  // becomes "grp_g1".
  EXPECT_EQ(sheet_->centerSchedules()[0]["id"], "grp_g1");
  // Counts agree with their number: "7 طلاب مسجلين", "2 موعد".
  EXPECT_EQ(sheet_->centerSchedules()[0]["notes"], QStringLiteral(u"مجموعة نشطة (7 طلاب مسجلين)").toStdString());
  // This second entry comes from g3, the online group. With 0 students it gets an empty note
  // rather than a count of zero.
  EXPECT_EQ(sheet_->centerSchedules()[1]["notes"], "");
  EXPECT_EQ(SnackBar::lastShown()->text,
            QStringLiteral(u"تم استيراد موعدان من «مجموعاتي» بنجاح! اضغط حفظ لتطبيقها على صفحتك."));
  // The second import is compared with the staged entries, although nothing has been saved yet. It
  // adds nothing and says so with a different message.
  sheet_->importSchedulesFromGroups();
  EXPECT_EQ(sheet_->centerSchedules().size(), 2);
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"جميع مجموعاتك مضافة بالفعل في جدول المواعيد."));
  EXPECT_EQ(sheet_->findChildren<QWidget *>(QStringLiteral("scheduleCard")).size(), 2);

  // Nothing reaches the profile until a save; deleting and saving stores the rest.
  EXPECT_TRUE(TeacherAuthService::currentProfileNotifier().value()->centerSchedules.isEmpty());
  // The index counts staged entries. Removing 0 drops "grp_g1" and leaves the online entry, the
  // only one the save then stores.
  sheet_->removeSchedule(0);
  save();
  ASSERT_EQ(stored()["centerSchedules"].size(), 1u);
  EXPECT_EQ(stored()["centerSchedules"][0]["centerName"], "Online");
}

// Opened as the account page opens it, in a window shorter than all its fields: only the
// fields scroll, and the save button stays in view.
TEST_F(TeacherEditProfileSheetTest, InAShortWindowTheFieldsScrollAndTheSaveButtonStaysInView) {
  QWidget host;
  host.resize(1100, 700);
  host.show();
  // The returned task ends when the sheet closes, so it is held while the layout is measured and
  // collected at the end of the test.
  auto shown = TeacherEditProfileSheet::show(&host, *TeacherAuthService::currentProfileNotifier().value());
  settleUi();
  auto *sheet = host.findChild<TeacherEditProfileSheet *>();
  ASSERT_TRUE(sheet);
  // Two scroll areas are nested here. The outer one, around the whole sheet, must have nothing to
  // scroll, while the inner one around the fields must have a range above 0; if the outer one
  // scrolled, the save button could leave the view.
  auto *outer = host.findChild<QScrollArea *>(QStringLiteral("bottomSheetScroll"));
  ASSERT_TRUE(outer);
  EXPECT_TRUE(eventually([&] { return outer->verticalScrollBar()->maximum() == 0; })) << "the whole sheet scrolls";
  auto *save = sheet->findChild<QPushButton *>(QStringLiteral("saveProfile"));
  // The button's corner is translated into the host's coordinates and its whole rectangle must
  // fit, so a button cut off at the lower edge fails too.
  const QRect onHost(save->mapTo(&host, QPoint(0, 0)), save->size());
  EXPECT_TRUE(host.rect().contains(onHost)) << onHost.y() << "+" << onHost.height();
  EXPECT_GT(sheet->findChild<QScrollArea *>(QStringLiteral("editProfileScroll"))->verticalScrollBar()->maximum(), 0);
  QTest::keyClick(host.findChild<QWidget *>(QStringLiteral("bottomSheetOverlay")), Qt::Key_Escape);
  // A sheet dismissed with Escape answers false, as nothing was saved.
  EXPECT_FALSE(runTask(std::move(shown)));
}

// Pictures are stored as soon as they are picked: a photo picked again before the save, and one
// picked in a sheet dismissed unsaved, are removed from the store once the sheet closes; the
// saved one stays.
TEST_F(TeacherEditProfileSheetTest, PicturesPickedButNotSavedLeaveNothingBehind) {
  const auto selector = installPickingFileSelector();
  const QString folder = Folders::ensure(Folders::temp());
  // Two names: two objects, whatever the clock says.
  const QStringList pictures = {writePickedFile(folder, QStringLiteral("face-1.png"), pngBytes(QSize(16, 16))),
                                writePickedFile(folder, QStringLiteral("face-2.png"), pngBytes(QSize(16, 16)))};
  // A stored picture's address is a local file here, so its existence can be checked on disk. A
  // value that is no local file would count as gone, which is why both pictures are first asserted
  // to exist.
  const auto kept = [](const QString &value) { return QFileInfo::exists(QUrl(value).toLocalFile()); };
  QWidget host;
  host.resize(1100, 900);
  host.show();
  // The saving round goes first, so the dismissed round starts from a profile that already has a
  // stored photo.
  for (const bool saving : {true, false}) {
    auto shown = TeacherEditProfileSheet::show(&host, *TeacherAuthService::currentProfileNotifier().value());
    settleUi();
    auto *sheet = host.findChild<TeacherEditProfileSheet *>();
    ASSERT_TRUE(sheet);
    QStringList picked;
    for (const QString &picture : pictures) {
      selector->answers.push_back({picture});
      // Each pick uses up one queued answer and is finished before the address is read, so
      // picked[0] and picked[1] are the two uploads in order.
      runTask(sheet->pickAndUploadPhoto());
      picked << sheet->photoUrl();
    }
    ASSERT_NE(picked[0], picked[1]);
    ASSERT_TRUE(kept(picked[0]) && kept(picked[1]));
    if (saving) {
      runTask(sheet->handleSave());
    } else {
      QTest::keyClick(host.findChild<QWidget *>(QStringLiteral("bottomSheetOverlay")), Qt::Key_Escape);
    }
    // The sheet's answer matches the round: true after a save, false after Escape.
    EXPECT_EQ(runTask(std::move(shown)), saving);
    // The first photo goes in both rounds, because the second pick replaced it. The removal is
    // waited for, since it may still be running when the sheet has closed.
    EXPECT_TRUE(eventually([&] { return !kept(picked[0]); })) << saving;
    if (saving) {
      EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->photoUrl, picked[1]);
      EXPECT_TRUE(kept(picked[1]));
    } else {
      // Without a save no profile refers to the second photo either, so it has to go as well.
      EXPECT_TRUE(eventually([&] { return !kept(picked[1]); }));
    }
    // Lets the closed sheet go before the next round, where the search by type must find the new
    // sheet and not the old one.
    settleUi();
  }
}

// The block list and the notification switches belong to the community feature: the rows
// open what it hands in, and the block count follows its changes while the sheet is open.
TEST_F(TeacherEditProfileSheetTest, SafetyRowsShowTheBlockCountAndOpenTheirSheets) {
  QStringList opened;
  TeacherEditorHooks::instance().openBlockedUsers = [&](QWidget *) { opened << QStringLiteral("blocks"); };
  TeacherEditorHooks::instance().openNotificationPrefs = [&](QWidget *) { opened << QStringLiteral("prefs"); };
  open();
  auto *title = child<QLabel>("blockListTitle");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), QStringLiteral(u"إدارة قائمة المحظورين"));
  // Changed while the sheet is open, so the title has to follow the notifier. A count of 3 adds
  // "(3)", and a return to 0 removes the brackets altogether instead of showing "(0)".
  TeacherEditorHooks::blockedUsersCount().set(3);
  EXPECT_EQ(title->text(), QStringLiteral(u"إدارة قائمة المحظورين (3)"));
  TeacherEditorHooks::blockedUsersCount().set(0);
  EXPECT_EQ(title->text(), QStringLiteral(u"إدارة قائمة المحظورين"));
  child<QPushButton>("blockListRow")->click();
  child<QPushButton>("notificationPrefsRow")->click();
  // One entry per click, in click order, shows that each row calls its own hook once and not the
  // other's.
  EXPECT_EQ(opened, (QStringList{QStringLiteral("blocks"), QStringLiteral("prefs")}));
}

// The centre schedule imports the signed-in teacher's own groups, not a ledger the device kept
// for nobody.
TEST_F(TeacherEditProfileSheetTest, TheImportReadsTheSignedInTeachersLedger) {
  // Both ledgers exist at once: one under the bare name, one under the name scoped to the
  // signed-in teacher. Only the second may be read, so a fallback to the bare name would show up
  // as "nobody".
  Preferences::setString(QStringLiteral("teacher_groups_ledger_v1"), QStringLiteral(R"([{"id":"nobody"}])"));
  Preferences::setString(DeviceStateScope::key(QStringLiteral("teacher_groups_ledger_v1")),
                         QStringLiteral(R"([{"id":"mine","name":"Hall A"}])"));
  const QList<ScheduleGroup> groups = center_schedule::loadGroups();
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(groups[0].id, QStringLiteral("mine"));
}

// Without a loader of the groups feature the import reads the groups ledger the device keeps.
class CenterScheduleGroupsTest : public PlatformTest {};

TEST_F(CenterScheduleGroupsTest, TheLedgerGivesItsGroupsInOrderAndAnythingElseNone) {
  // Absent, empty, blank, an object instead of a list, JSON cut short, and a list without a single
  // object: each must give no groups rather than an error.
  const std::optional<QString> unreadable[] = {std::nullopt,
                                               QString(),
                                               QStringLiteral("  "),
                                               QStringLiteral("{\"id\":\"g1\"}"),
                                               QStringLiteral("[{\"id\":"),
                                               QStringLiteral("[1, \"x\", null]")};
  for (const auto &ledger : unreadable) {
    // A missing value removes the key, so "never written" is tested apart from "written as empty
    // text".
    if (ledger)
      Preferences::setString(QStringLiteral("teacher_groups_ledger_v1"), *ledger);
    else
      Preferences::remove(QStringLiteral("teacher_groups_ledger_v1"));
    EXPECT_TRUE(center_schedule::loadGroups().isEmpty()) << ledger.value_or(QStringLiteral("(absent)")).toStdString();
  }
  // The leading 7 is skipped without losing the groups after it. g1 counts its two student objects
  // as 2; g2 has only an id, so it gets the default name and a count of 0.
  Preferences::setString(
      QStringLiteral("teacher_groups_ledger_v1"),
      QStringLiteral(u"[7, {\"id\":\"g1\",\"name\":\"قاعة النصر\",\"gradeLabel\":\"3 ث\",\"scheduleLabel\":\"السبت\","
                     u"\"students\":[{},{}]}, {\"id\":\"g2\"}]"));
  const QList<ScheduleGroup> groups = center_schedule::loadGroups();
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0].name, QStringLiteral(u"قاعة النصر"));
  EXPECT_EQ(groups[0].scheduleLabel, QStringLiteral(u"السبت"));
  EXPECT_EQ(groups[0].studentCount, 2);
  EXPECT_EQ(groups[1].id, QStringLiteral("g2"));
  EXPECT_EQ(groups[1].name, QStringLiteral(u"مجموعة"));
  EXPECT_EQ(groups[1].studentCount, 0);
  const auto imported = center_schedule::importGroups({}, groups);
  // Two students take the Arabic dual without a digit, unlike the 7 in the import test above,
  // which is written as a number with a plural.
  EXPECT_EQ(imported.list[0]["notes"], QStringLiteral(u"مجموعة نشطة (طالبان مسجلان)").toStdString());
}

// The dialog as the editor awaits it: filled by fill, then closed by its primary button.
std::optional<Json> answerDialog(std::optional<Json> entry, const std::function<void(CenterScheduleDialog &)> &fill) {
  QWidget parent;
  parent.show();
  // The question is asked but not awaited yet, because the dialog must first be filled and closed
  // by the code below; awaiting it here would never end.
  auto asked = CenterScheduleDialog::ask(&parent, std::move(entry));
  auto *dialog = parent.findChild<CenterScheduleDialog *>();
  if (!dialog) return std::nullopt;
  fill(*dialog);
  // Judges the name as the dialog should, after trimming, to know which way it will close. A
  // refused submit leaves it open, so reject() is needed for the task to finish.
  if (dialog->findChild<QLineEdit *>(QStringLiteral("centerName"))->text().trimmed().isEmpty()) {
    EXPECT_FALSE(dialog->submit());  // a blank centre name keeps the dialog open, silently
    dialog->reject();
  } else {
    EXPECT_TRUE(dialog->submit());
  }
  return runTask(std::move(asked));
}

class CenterScheduleDialogTest : public PlatformTest {};

TEST_F(CenterScheduleDialogTest, AnEditKeepsItsIdAndItsStatusAndABlankNameSavesNothing) {
  // This status is not one of the dialog's chips, so no chip is checked, and an edit that touches
  // none of them must give it back unchanged.
  const QString seasonal = QStringLiteral(u"موسمي");
  const auto kept = answerDialog(Json{{"id", "42"}, {"centerName", " Hall "}, {"status", seasonal.toStdString()}},
                                 [](CenterScheduleDialog &d) {
                                   EXPECT_EQ(d.windowTitle(), QStringLiteral(u"تعديل موعد السنتر"));
                                   for (auto *chip : d.findChildren<QPushButton *>(QStringLiteral("statusChip")))
                                     EXPECT_FALSE(chip->isChecked());
                                 });
  ASSERT_TRUE(kept);
  EXPECT_EQ((*kept)["id"], "42");
  EXPECT_EQ((*kept)["centerName"], "Hall");
  EXPECT_EQ((*kept)["status"], seasonal.toStdString());

  const auto fresh = answerDialog(Json{{"centerName", "Hall"}}, [](CenterScheduleDialog &) {});
  ASSERT_TRUE(fresh);
  EXPECT_FALSE((*fresh)["id"].get<std::string>().empty());  // an entry stored without an id gets one

  const auto added = answerDialog(std::nullopt, [](CenterScheduleDialog &d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"إضافة موعد سنتر أو مجموعة"));
    d.findChild<QLineEdit *>(QStringLiteral("centerName"))->setText(QStringLiteral(" Online "));
    // Index 3 is the fourth chip, the one for a full group, so the test depends on the order in
    // which the dialog lists its chips.
    d.findChildren<QPushButton *>(QStringLiteral("statusChip"))[3]->click();
  });
  ASSERT_TRUE(added);
  EXPECT_EQ((*added)["status"], QStringLiteral(u"مكتمل العدد").toStdString());
  EXPECT_EQ((*added)["centerName"], "Online");

  // A name of spaces ends in the reject path of answerDialog, so the caller gets no entry at all.
  EXPECT_FALSE(answerDialog(std::nullopt, [](CenterScheduleDialog &d) {
    d.findChild<QLineEdit *>(QStringLiteral("centerName"))->setText(QStringLiteral("   "));
  }));
}

// Index 1 of two entries is replaced in place, while index 5 is out of range and makes a third
// entry. The list passed in is not changed, so both calls start from the same two.
TEST(CenterScheduleEntries, PlacedKeepsPositionAndOutOfRangeAppends) {
  const QList<Json> list = {Json{{"id", "1"}}, Json{{"id", "2"}}};
  const Json edited =
      center_schedule::fromDialog(QStringLiteral("2"), QStringLiteral(" Hall "), {}, {}, {}, QStringLiteral("x"), {});
  EXPECT_EQ(center_schedule::placed(list, edited, 1)[1]["centerName"], "Hall");
  EXPECT_EQ(center_schedule::placed(list, edited, 5).size(), 3);
  // An empty id is replaced by a generated one; a given id such as "2" is the edit case above.
  EXPECT_FALSE(center_schedule::fromDialog(QString(), QStringLiteral("A"), {}, {}, {}, QStringLiteral("x"), {})["id"]
                   .get<std::string>()
                   .empty());
  EXPECT_EQ(center_schedule::status(Json::object()), QStringLiteral(u"متاح للتسجيل"));
  // An unknown status takes the colour of the default one, the same status that an entry without
  // any is given above.
  EXPECT_EQ(center_schedule::statusColor(QStringLiteral("other")),
            center_schedule::statusColor(QStringLiteral(u"متاح للتسجيل")));
  EXPECT_NE(center_schedule::statusColor(QStringLiteral(u"مكتمل العدد")),
            center_schedule::statusColor(QStringLiteral("other")));
}

}  // namespace
