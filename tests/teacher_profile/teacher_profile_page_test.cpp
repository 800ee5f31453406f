// The teacher page with two teacher accounts on one machine: the owner gets the tools and
// changes the page, another teacher sees a visitor's page and the store refuses their
// writes; the tabs show the wall in its order, the notes by grade and the gallery.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "community/community_fixture.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/file_selector.h"
#include "platform/core/platform_services.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/zoomable_picture_view.h"
#include "services_ui/verified_voice.h"
#include "services/grade_option.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/picking_file_selector.h"
#include "support/coro.h"
#include "support/verified_address.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_profile/teacher_page_rules.h"
#include "teacher_profile_screens/teacher_profile_owner_tools.h"
#include "teacher_profile_screens/teacher_profile_page.h"
#include "teacher_profile_screens/teacher_testimonial_sheet.h"

namespace {

// Runs a real TeacherProfilePage on the community fixture's store, with a scripted file picker in
// place of the system one. A test signs an account in with teacher(), shows a page with open(),
// finds widgets by object name and compares them with stored(), which reads the document itself.
// The signed-in account and the last snack bar are static state shared with the page, so they are
// reset around each test, and one page at a time is held.
class TeacherProfilePageTest : public CommunityTest {
 protected:
  // The base fixture is set up first, then the static services are cleared. Without the snack
  // bar's reset, lastShown() could still give a message from an earlier test.
  void SetUp() override {
    CommunityTest::SetUp();
    selector_ = installPickingFileSelector();
    TeacherAuthService::resetForTesting();
    TeacherStatsService::resetForTesting();
    SnackBar::resetForTesting();
  }
  // The page goes first, while the services and the store it uses are still there. The sign-out
  // then runs before the account service is reset, and the base fixture is taken down last.
  void TearDown() override {
    page_.reset();
    if (TeacherAuthService::isLoggedIn()) runTask(TeacherAuthService::signOut());
    TeacherAuthService::resetForTesting();
    CommunityTest::TearDown();
  }
  // Signs the teacher in through the account service (creating the account and its profile
  // document the first time); gives the uid.
  QString teacher(const QString &email, const QString &name) {
    // Signing out first lets one test call this several times to switch accounts. A page opened
    // earlier stays alive through the switch, so tests open a new one for the new viewer.
    if (TeacherAuthService::isLoggedIn()) runTask(TeacherAuthService::signOut());
    TeacherAuthService::resetForTesting();
    // Creation is tried first and a plain sign-in with the same password second, so asking again
    // for a known address gives the account made earlier. If both fail the uid is empty.
    auto made = runTask(TeacherAuthService::signInWithEmail(email, QStringLiteral("secret1"), true, name));
    if (!made) made = runTask(TeacherAuthService::signInWithEmail(email, QStringLiteral("secret1"), false));
    return made ? made->uid : QString();
  }
  // The new page is built before the old one is destroyed by the assignment, and from then on a
  // widget pointer or state reference taken from the old page dangles. The returned pointer stays
  // owned by the fixture.
  TeacherProfilePage *open(const QString &name, PostList posts = {}, int tab = 0) {
    TeacherProfilePageInputs inputs;
    inputs.teacherName = name;
    inputs.posts = std::move(posts);
    inputs.initialTab = tab;
    page_ = std::make_unique<TeacherProfilePage>(std::move(inputs));
    page_->resize(900, 1400);
    page_->show();
    // The profile and the posts load separately, so both flags must clear before a widget is
    // looked up. A timeout is recorded as a failure but does not stop the test, since this helper
    // has to return a page.
    EXPECT_TRUE(eventually([this] { return !page_->state().isLoadingProfile() && !page_->state().isLoadingPosts(); }));
    settleUi();
    return page_.get();
  }
  template <typename W = QWidget>
  W *child(const QString &name) const {
    // isVisibleTo() asks whether the widget would show along with the page, which leaves out
    // widgets inside a hidden tab. A null result therefore means absent or hidden, and the
    // EXPECT_FALSE checks rely on both readings.
    for (W *w : page_->findChildren<W *>(name))
      if (w->isVisibleTo(page_.get())) return w;
    return nullptr;
  }
  QStringList wallOrder() const {
    QStringList ids;
    // The order is that of the page's widget tree, not of positions on screen, so it follows the
    // order in which the cards are parented.
    for (QWidget *w : page_->findChildren<QWidget *>(QStringLiteral("wallPostCard")))
      if (w->isVisibleTo(page_.get())) ids << w->property("postId").toString();
    return ids;
  }
  // Writes a small valid PNG into the test's temporary folder. Reusing a name overwrites the
  // earlier picture, so several files in one pick need different names.
  QString picture(const QString &name) {
    QString path = QDir(pictures_.path()).filePath(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "PNG");
    return path;
  }
  // Reads the profile document from the store and not from the page, so a check sees what was
  // really written and not what the page believes.
  Json stored(const QString &uid) { return readAsOperator(QStringLiteral("teachers/") + uid).data; }

  QTemporaryDir pictures_;
  // Each entry in its answers is the list of paths for one pick. A test pushes the entry before it
  // runs a tool, and an entry left over afterwards shows that no picker was opened.
  std::shared_ptr<PickingFileSelector> selector_;
  std::unique_ptr<TeacherProfilePage> page_;
};

// Object names of the widgets reserved for the page's own account. The same list is checked as
// present for the owner and absent for a visitor, so a name added here is tested both ways.
const QStringList kOwnerTools{"ownerEditButton",  "changeCoverChip",   "changeAvatarButton", "previewButton",
                              "appBarUploadNote", "appBarAccountMenu", "wallComposerCard"};

TEST_F(TeacherProfilePageTest, OnlyThePagesOwnAccountGetsTheToolsAndTheStoreRefusesAnotherAccount) {
  const QString mona = teacher(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  // The post is stored without an isPinned field, so the later check that the field is still
  // missing proves that a refused pin wrote nothing.
  seedDocument(QStringLiteral("teachers_posts/p1"),
               Json{{"teacherKey", json::toStd(teacher_page_rules::pageKey("Mona Adel"))},
                    {"teacherName", "Mona Adel"},
                    {"authorUid", json::toStd(mona)},
                    {"text", "Welcome"},
                    {"createdAt", "2025-01-01T09:00:00.000"},
                    {"likes", 0},
                    {"commentsCount", 0}});
  open(QStringLiteral("Mona Adel"));
  EXPECT_TRUE(page_->state().canManageOwnPage());
  for (const QString &tool : kOwnerTools) EXPECT_TRUE(child(tool)) << tool.toStdString();
  EXPECT_FALSE(child(QStringLiteral("followButton")));

  // Previewing shows the visitor's page; the way back restores the tools.
  child<QPushButton>(QStringLiteral("previewButton"))->click();
  settleUi();
  EXPECT_TRUE(child(QStringLiteral("previewNotice")));
  EXPECT_TRUE(child(QStringLiteral("followButton")));
  EXPECT_FALSE(child(QStringLiteral("ownerEditButton")));
  EXPECT_TRUE(child(QStringLiteral("appBarAccountMenu")));  // the own account keeps its menu
  child<QPushButton>(QStringLiteral("backToManageButton"))->click();
  settleUi();
  EXPECT_TRUE(child(QStringLiteral("ownerEditButton")));

  // Another teacher whose display name has the page's key (a name match, not the account) is
  // a visitor here.
  const QString sara = teacher(QStringLiteral("sara@school.eg"), QStringLiteral("mona  adel"));
  // These two preconditions give the rest its meaning: the accounts must differ while their names,
  // apart in case and spacing, share one key. If either failed, the visitor checks would prove
  // nothing about matching by account.
  ASSERT_NE(sara, mona);
  ASSERT_EQ(teacher_page_rules::pageKey(QStringLiteral("mona  adel")),
            teacher_page_rules::pageKey(QStringLiteral("Mona Adel")));
  open(QStringLiteral("Mona Adel"));
  ASSERT_TRUE(page_->state().teacherProfile());
  // The signed-in account's name fits the page's key too, yet the page must resolve to Mona's
  // profile. The fallback to the viewer's own profile is for a name nobody holds.
  EXPECT_EQ(page_->state().teacherProfile()->uid, mona);
  EXPECT_FALSE(page_->state().isSelfAccount());
  for (const QString &tool : kOwnerTools) EXPECT_FALSE(child(tool)) << tool.toStdString();
  EXPECT_TRUE(child(QStringLiteral("followButton")));
  EXPECT_TRUE(child(QStringLiteral("appBarInteractionMenu")));
  // The tools refuse to run for her, and the store refuses her writes to the page.
  selector_->answers.push_back({picture(QStringLiteral("intruder.png"))});
  runTask(teacher_profile_owner_tools::changeAvatar(page_.get()));
  // The answer is still queued, so the tool stopped before it asked for a file, not after a pick
  // or at the upload.
  EXPECT_EQ(selector_->answers.size(), 1u);
  // This write skips the page and goes straight to the store as Sara, so the refusal comes from
  // the store's own rules and not from a hidden button.
  EXPECT_EQ(failureCode(Cloud::documents()
                            .doc(QStringLiteral("teachers/") + mona)
                            .set(Json{{"coverUrl", "preset:2"}}, SetOptions::withMerge())),
            denied());
  // The state is called directly, since a visitor's page may offer no pin button to press. The
  // message is matched by its beginning because the reason for the failure follows it.
  runTask(page_->state().togglePinPost(page_->state().teacherPosts().value(0)));
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"تعذر تحديث حالة التثبيت")));
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers_posts/p1")).data.contains("isPinned"));
  EXPECT_FALSE(page_->state().teacherPosts().value(0).isPinned) << "the wall shows what was stored";
  EXPECT_FALSE(stored(mona).contains("coverUrl") && stored(mona)["coverUrl"] == "preset:2");
}

TEST_F(TeacherProfilePageTest, TheOwnPageIsTheSignedInAccountsWhoeverElseHasTheName) {
  const QString first = teacher(QStringLiteral("first@school.eg"), QStringLiteral("Mona Adel"));
  const QString second = teacher(QStringLiteral("second@school.eg"), QStringLiteral("Mona Adel"));
  ASSERT_NE(first, second);
  // The page is built by hand because open() passes no account id. With two accounts under one
  // name, accountUid is what settles whose page it is. It is never shown here, so the wait covers
  // just the profile.
  TeacherProfilePageInputs inputs;
  inputs.teacherName = QStringLiteral("Mona Adel");
  inputs.accountUid = second;
  page_ = std::make_unique<TeacherProfilePage>(std::move(inputs));
  ASSERT_TRUE(eventually([this] { return !page_->state().isLoadingProfile(); }));
  EXPECT_EQ(page_->state().teacherProfile()->uid, second);
  EXPECT_TRUE(page_->state().canManageOwnPage());
  // An account id that is not the signed-in one opens nobody's tools.
  TeacherProfilePageInputs other;
  other.teacherName = QStringLiteral("Mona Adel");
  other.accountUid = first;
  page_ = std::make_unique<TeacherProfilePage>(std::move(other));
  ASSERT_TRUE(eventually([this] { return !page_->state().isLoadingProfile(); }));
  // The second account is still the one signed in. Which profile a foreign id leads to is left
  // open; the test fixes the consequence: the tools are there exactly when the profile found is
  // the signed-in account's, and absent when there is none.
  EXPECT_EQ(page_->state().canManageOwnPage(),
            page_->state().teacherProfile() && page_->state().teacherProfile()->uid == second);
}

TEST_F(TeacherProfilePageTest, TheOwnerChangesAvatarGalleryAndAboutAndThePageShowsThem) {
  const QString mona = teacher(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  open(QStringLiteral("Mona Adel"), {}, teacher_page_rules::galleryTab);
  ASSERT_TRUE(page_->state().canManageOwnPage());

  // One queued list serves one pick, so the answer is pushed right before the tool that uses it.
  selector_->answers.push_back({picture(QStringLiteral("face.png"))});
  runTask(teacher_profile_owner_tools::changeAvatar(page_.get()));
  EXPECT_FALSE(json::string(stored(mona), "photoUrl").isEmpty());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تم تحديث الصورة الشخصية بنجاح"));

  // A PDF renamed ".png" is refused by its bytes, with the reason, before anything is uploaded.
  const QString renamed = QDir(pictures_.path()).filePath(QStringLiteral("notes.png"));
  {
    // The inner scope closes the file, which flushes its bytes to disk before the tool reads them.
    // The opening "%PDF-" marks the content as a PDF whatever the file is called.
    QFile file(renamed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.7\n1 0 obj");
  }
  selector_->answers.push_back({renamed});
  runTask(teacher_profile_owner_tools::uploadGalleryPhotos(page_.get()));
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"محتواه ملف PDF")))
      << SnackBar::lastShown()->text.toStdString();
  // A profile that never had a gallery may lack the photos field, so the lookup falls back to an
  // empty array and counts 0.
  EXPECT_EQ(stored(mona).value("photos", Json::array()).size(), 0u);

  // Six pictures chosen: the first four are added, in the order chosen.
  QStringList six;
  for (int i = 0; i < 6; ++i) six << picture(QStringLiteral("g%1.png").arg(i));
  selector_->answers.push_back(six);
  runTask(teacher_profile_owner_tools::uploadGalleryPhotos(page_.get()));
  // Six were picked and four must arrive. The same 4 is then checked in the message, the tiles,
  // the delete buttons and the tab's label, so a count that is right in the store but stale on the
  // page still fails.
  EXPECT_EQ(stored(mona)["photos"].size(), 4u);
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تمت إضافة 4 صور إلى معرضك بنجاح"));
  settleUi();
  EXPECT_EQ(page_->findChildren<QWidget *>(QStringLiteral("galleryTile")).size(), 4);
  EXPECT_EQ(page_->findChildren<QWidget *>(QStringLiteral("galleryDeleteButton")).size(), 4);
  EXPECT_EQ(child<QPushButton>(QStringLiteral("tabPill2"))->text(), QStringLiteral(u"معرض الصور (4)"));

  // The about text the editor saves is what the page shows after its reload.
  TeacherProfileEdits about;
  about.bio = QStringLiteral("Grammar made simple");
  // With the school left empty, the school line must show the governorate alone, with no leftover
  // separator.
  about.schoolName = QString();
  about.governorate = QStringLiteral(u"الجيزة");
  ASSERT_TRUE(runTask(TeacherAuthService::updateProfile(about)));
  // The edit went through the account service without the page knowing, so the page has to be told
  // to load its profile again before the labels are read.
  runTask(page_->state().loadTeacherProfile());
  settleUi();
  EXPECT_EQ(child<QLabel>(QStringLiteral("teacherBio"))->text(), QStringLiteral("Grammar made simple"));
  EXPECT_EQ(child<QLabel>(QStringLiteral("teacherSchoolLine"))->text(), QStringLiteral(u"الجيزة"));

  // A visitor sees the pictures without the delete buttons.
  teacher(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  open(QStringLiteral("Mona Adel"), {}, teacher_page_rules::galleryTab);
  EXPECT_EQ(page_->findChildren<QWidget *>(QStringLiteral("galleryTile")).size(), 4);
  // The search ignores visibility here, so for a visitor the delete buttons must not exist at all;
  // hiding them would not pass.
  EXPECT_TRUE(page_->findChildren<QWidget *>(QStringLiteral("galleryDeleteButton")).isEmpty());

  // Each tile is a little wider than tall; a tap opens the picture whole, and it zooms (up to
  // four times its fitted size) and pans.
  QWidget *first = page_->findChildren<QWidget *>(QStringLiteral("galleryTile")).value(0);
  ASSERT_TRUE(first && first->height() > 0);
  // Width over height is about 1.05, for example 210 by 200, with a tolerance that absorbs
  // rounding to whole pixels.
  EXPECT_NEAR(double(first->width()) / first->height(), 1.05, 0.02);
  QTest::mouseClick(first, Qt::LeftButton);
  // The pointer is kept outside the wait because the viewer may appear some time after the tap.
  // The lambda captures it by reference, so the view found on the last attempt is the one used
  // below.
  ZoomablePictureView *zoom = nullptr;
  ASSERT_TRUE(eventually([&] {
    zoom = page_->window()->findChild<ZoomablePictureView *>(QStringLiteral("galleryZoomView"));
    return zoom && zoom->isVisible();
  }));
  const double fitted = zoom->fittedScale();
  // An angle delta of 120 is one notch of an ordinary mouse wheel, and it must multiply the scale
  // by exactly one step. The event goes to the viewport, which is where a scroll area receives its
  // wheel input.
  QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(zoom->viewport(), &wheel);
  EXPECT_NEAR(zoom->scale(), fitted * ZoomablePictureView::step, 1e-9);
  // Thirty doublings would enlarge the picture about a billion times, so the final scale is set by
  // the limit alone: four times the fitted size.
  for (int i = 0; i < 30; ++i) zoom->zoomBy(2);
  EXPECT_DOUBLE_EQ(zoom->scale(), fitted * 4);
  zoom->window()->close();
}

// A picture is measured before it is uploaded: one too large in pixels to be shown, or cut short,
// is refused with the reason and nothing is stored.
TEST_F(TeacherProfilePageTest, AnOwnersPictureTooLargeOrCutShortIsRefusedWithTheReason) {
  const QString mona = teacher(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  open(QStringLiteral("Mona Adel"), {}, teacher_page_rules::galleryTab);
  // One bit a pixel keeps this image at about 12.5 MB in memory, where 32 bits would need 400 MB.
  // Being one flat colour, it compresses to a small PNG, so the refusal has to come from its
  // dimensions and not from the size of the file.
  QImage huge(10000, 10000, QImage::Format_Mono);
  huge.fill(0);
  const QString hugePath = QDir(pictures_.path()).filePath(QStringLiteral("huge.png"));
  ASSERT_TRUE(huge.save(hugePath, "PNG"));
  QImage photo(400, 300, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPEG"));
  }
  // Half of the bytes still begin with the JPEG signature, so the file passes for a JPEG and its
  // missing end is what has to be noticed.
  const QString cutPath = writePickedFile(pictures_.path(), QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));

  selector_->answers.push_back({hugePath});
  runTask(teacher_profile_owner_tools::changeAvatar(page_.get()));
  EXPECT_EQ(SnackBar::lastShown()->text,
            QStringLiteral(u"تعذر تحديث الصورة: الصورة «huge.png» كبيرة جداً: 10000×10000؛ صغّر أبعادها (مثل "
                           u"4000×3000) ثم اخترها من جديد."));
  // The oversized picture went through the avatar tool and the cut one goes through the gallery
  // tool, so both paths are shown to check a picture before storing it.
  selector_->answers.push_back({cutPath});
  runTask(teacher_profile_owner_tools::uploadGalleryPhotos(page_.get()));
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"الصورة «cut.jpg» ناقصة: الملف مقطوع قبل نهايته")))
      << SnackBar::lastShown()->text.toStdString();
  EXPECT_TRUE(json::string(stored(mona), "photoUrl").isEmpty());
  EXPECT_EQ(stored(mona).value("photos", Json::array()).size(), 0u);

  // Of several picked, one with a bit flipped is called damaged and named; the one before it is
  // in the gallery, and the bar says so.
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "PNG"));
  }
  const QString goodPath = writePickedFile(pictures_.path(), QStringLiteral("good.png"), png);
  QByteArray flipped = png;
  // The index is that of the chunk's type, four bytes long, so 20 further on is byte 16 of the
  // compressed data. Flipping one bit there leaves the header, the length and the end of the file
  // intact, but the chunk no longer matches its checksum. That separates damaged from cut short.
  flipped[png.indexOf("IDAT") + 20] = char(flipped[png.indexOf("IDAT") + 20] ^ 0x08);
  const QString flippedPath = writePickedFile(pictures_.path(), QStringLiteral("flipped.png"), flipped);
  // The good picture comes first so that it is already added when the second one fails. In the
  // other order the message would have no earlier picture to report.
  selector_->answers.push_back({goodPath, flippedPath});
  runTask(teacher_profile_owner_tools::uploadGalleryPhotos(page_.get()));
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"تعذر رفع الصورة: الصورة «flipped.png» تالفة")))
      << SnackBar::lastShown()->text.toStdString();
  EXPECT_TRUE(SnackBar::lastShown()->text.endsWith(QStringLiteral(u"وأُضيفت قبلها إلى معرضك صورة واحدة.")))
      << SnackBar::lastShown()->text.toStdString();
  // A failure part way does not undo what was added before it: the one good picture stays in the
  // stored gallery.
  EXPECT_EQ(stored(mona).value("photos", Json::array()).size(), 1u);
  EXPECT_TRUE(eventually([&] { return page_->findChildren<QWidget *>(QStringLiteral("galleryTile")).size() == 1; }));
}

TEST_F(TeacherProfilePageTest, TheWallPutsPinnedPostsFirstAndThePinIsStored) {
  const QString mona = teacher(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  // The posts are seeded with the key the page computes for itself; under another spelling they
  // would not reach this wall.
  const std::string key = json::toStd(teacher_page_rules::pageKey("Mona Adel"));
  const struct {
    const char *id, *when;
  } posts[] = {{"older", "2024-02-01T09:00:00.000"}, {"newer", "2025-02-01T09:00:00.000"}, {"undated", ""}};
  for (const auto &p : posts) {
    Json doc{{"teacherKey", key}, {"teacherName", "Mona Adel"}, {"authorUid", json::toStd(mona)}, {"text", p.id},
             {"likes", 0},        {"commentsCount", 0}};
    // An empty date leaves the field out altogether, so "undated" covers a post without createdAt
    // and not one with an empty text there.
    if (*p.when) doc["createdAt"] = p.when;
    seedDocument(QStringLiteral("teachers_posts/") + p.id, doc);
  }
  // A post filed under another key must stay off this wall, which the order of three ids and the
  // count of 3 in the tab's label both confirm.
  seedDocument(QStringLiteral("teachers_posts/elsewhere"), Json{{"teacherKey", "someone-else"}, {"text", "not here"}});
  open(QStringLiteral("Mona Adel"));
  EXPECT_EQ(wallOrder(), (QStringList{"newer", "older", "undated"}));
  EXPECT_EQ(child<QPushButton>(QStringLiteral("tabPill0"))->text(), QStringLiteral(u"المنشورات (3)"));

  // The post is copied out of the state because toggling the pin changes the list it came from. If
  // no id matched, the copy would stay blank and the order check below would fail.
  CommunityPost older;
  for (const CommunityPost &p : page_->state().teacherPosts())
    if (p.id == QLatin1String("older")) older = p;
  runTask(page_->state().togglePinPost(older));
  settleUi();
  EXPECT_EQ(wallOrder(), (QStringList{"older", "newer", "undated"}));
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers_posts/older")).data["isPinned"], true);
  // A second page starts with no memory of the toggle, so the same order here shows that the pin
  // is read back from the store.
  open(QStringLiteral("Mona Adel"));
  EXPECT_EQ(wallOrder(), (QStringList{"older", "newer", "undated"}));

  // The wall's own card: the pinned banner, and the page's voice for a post without a date.
  const auto cardFor = [this](const char *id) -> QWidget * {
    for (QWidget *w : page_->findChildren<QWidget *>(QStringLiteral("wallPostCard")))
      if (w->isVisibleTo(page_.get()) && w->property("postId").toString() == QLatin1String(id)) return w;
    return nullptr;
  };
  // The separator keeps the end of one label and the start of the next from reading as a phrase
  // that neither of them holds.
  const auto shownText = [](QWidget *card) {
    QStringList all;
    for (QLabel *l : card->findChildren<QLabel *>()) all << l->text();
    return all.join(QLatin1Char('|'));
  };
  // The lines below dereference these results, so a missing card has to end the test here.
  ASSERT_TRUE(cardFor("older") && cardFor("newer") && cardFor("undated"));
  EXPECT_NE(cardFor("older")->findChild<QLabel *>(QStringLiteral("pinnedBanner")), nullptr);
  EXPECT_EQ(cardFor("newer")->findChild<QLabel *>(QStringLiteral("pinnedBanner")), nullptr);
  EXPECT_TRUE(shownText(cardFor("undated")).contains(QStringLiteral(u"منشور رسمي")));
}

// Makes a library note with the fields the notes tab is tested on. An empty grade stands for a
// note filed under no grade.
Post note(const QString &id, const QString &author, std::optional<GradeDef> grade) {
  Post p;
  p.id = id;
  p.title = QStringLiteral("Note ") + id;
  p.author = author;
  p.grade = std::move(grade);
  return p;
}

// The owner's composer on the page speaks of the page and leaves the online exam to the wall's
// own button.
TEST_F(TeacherProfilePageTest, TheOwnersComposerSpeaksOfThePage) {
  teacher(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  open(QStringLiteral("Mona Adel"));
  page_->openComposer(false);
  QPushButton *publish = nullptr;
  // The composer may open a little later, so the wait is for its publish button. It is searched
  // for from the window because the composer need not sit inside the page.
  ASSERT_TRUE(eventually([&] {
    publish = page_->window()->findChild<QPushButton *>(QStringLiteral("publishPost"));
    return publish != nullptr;
  }));
  EXPECT_EQ(publish->text(), QStringLiteral(u"نشر المنشور الآن"));
  // Absence means something only once the composer is there; asked before the publish button was
  // found, this check would pass on an empty window.
  EXPECT_EQ(page_->window()->findChild<QPushButton *>(QStringLiteral("composeOnlineExam")), nullptr);
  QStringList texts;
  for (QLabel *label : page_->window()->findChildren<QLabel *>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral(u"مشاركة منشور جديد على صفحتك"))) << texts.join('|').toStdString();
}

TEST_F(TeacherProfilePageTest, TheNotesTabFiltersByTheGradesOfTheTeachersNotes) {
  const QList<GradeDef> &grades = libraryGrades();
  ASSERT_GE(grades.size(), 2);
  // Three notes are Mona's: one in each of two grades and one without a grade. Note d shares a
  // grade with note a but has another author, so a tab that filtered by grade and forgot the
  // teacher would show it.
  const PostList library{note("a", "Mona Adel", grades[0]), note("b", "Mona Adel", grades[1]),
                         note("c", "Mona Adel", std::nullopt), note("d", "Other Teacher", grades[0])};
  open(QStringLiteral("Mona Adel"), library, teacher_page_rules::notesTab);
  const auto shownNotes = [this] {
    QStringList ids;
    for (QWidget *w : page_->findChildren<QWidget *>(QStringLiteral("teacherNoteCard")))
      if (w->isVisibleTo(page_.get())) ids << w->property("noteId").toString();
    return ids;
  };
  EXPECT_EQ(shownNotes(), (QStringList{"a", "b", "c"}));
  // Two figures come from the same notes: the notes badge counts 3, including the ungraded one,
  // while the grades behind the fourth badge count 2, because a missing grade is not a grade.
  EXPECT_EQ(child<QLabel>(QStringLiteral("statNotesValue"))->text(), "3");
  // No testimonial yet: the fourth badge counts the grades of the notes.
  EXPECT_EQ(child<QLabel>(QStringLiteral("statFourthValue"))->text(), "2");

  // The filter goes by the grade's id. The tab's label follows it, so its count drops from 3 to 1
  // together with the cards.
  page_->state().setSelectedGrade(grades[1].gradeId);
  settleUi();
  EXPECT_EQ(shownNotes(), (QStringList{"b"}));
  EXPECT_EQ(child<QPushButton>(QStringLiteral("tabPill1"))->text(), QStringLiteral(u"المذكرات (1)"));
  // An id that fits no note must give the empty card and not fall back to showing the whole list.
  page_->state().setSelectedGrade(QStringLiteral("no-such-grade"));
  settleUi();
  EXPECT_TRUE(shownNotes().isEmpty());
  EXPECT_TRUE(child(QStringLiteral("notesEmptyCard")));
}

TEST_F(TeacherProfilePageTest, FollowCountsAtOnceAndAnUnfollowHoldsTheLoweredCount) {
  teacher(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  // This test creates no account named Mona Adel, so the follow is counted for the page's key and
  // does not depend on a teacher's profile.
  open(QStringLiteral("Mona Adel"));
  TeacherProfilePageState &s = page_->state();
  // A follow counts from a verified address: before it, the account reads why and nothing moves.
  runTask(s.toggleFollow());
  EXPECT_FALSE(s.isFollowing());
  // The figures may still be missing at this point, so an absent value is read as zero. After a
  // follow that counted they must exist, and the later lines read them directly.
  EXPECT_EQ(s.stats().value_or(TeacherStats::zero()).followers, 0);
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->text, verified_voice::notVerifiedText());
  verifySignedInAddress();
  runTask(s.toggleFollow());
  EXPECT_TRUE(s.isFollowing());
  EXPECT_EQ(s.stats()->followers, 1);
  // The follow is also kept on this machine under the page's key, and that record has to agree
  // with the state the page shows.
  EXPECT_TRUE(runTask(TeacherStatsService::isFollowingLocal(s.pageKey())));
  runTask(s.toggleFollow());
  EXPECT_FALSE(s.isFollowing());
  // The count must go from 1 back to 0 as soon as the unfollow finishes, and the label checked
  // below must still show the lowered value after the page has settled.
  EXPECT_EQ(s.stats()->followers, 0);
  settleUi();
  EXPECT_EQ(child<QLabel>(QStringLiteral("statFollowersValue"))->text(), "0");
}

// A testimonial counts in the page's rating: an account whose address is not verified reads why,
// with the verification offered, and no sheet opens.
TEST_F(TeacherProfilePageTest, AnUnverifiedAccountIsOfferedTheVerificationBeforeATestimonial) {
  // Mona's account is made first so that the testimonial is aimed at a real uid; the later sign-in
  // makes Sara the one writing it.
  const QString mona = teacher(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  teacher(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  open(QStringLiteral("Mona Adel"));
  // A false result means the sheet was not opened. The page's key is written out by hand here, in
  // its lowercase form.
  EXPECT_FALSE(runTask(
      teacher_testimonial_sheet::open(page_.get(), {QStringLiteral("mona adel"), QStringLiteral("Mona Adel"), mona})));
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->text, verified_voice::notVerifiedText());
  EXPECT_EQ(SnackBar::lastShown()->actionLabel, QStringLiteral(u"إدخال رمز التفعيل"));
  // The sheet may have a parent outside the page, so every widget of the application is searched,
  // and the overlay is recognised by its type, not its name.
  for (QWidget *w : QApplication::allWidgets()) EXPECT_FALSE(qobject_cast<BottomSheetOverlay *>(w)) << "a sheet opened";
  EXPECT_TRUE(listAsOperator(QStringLiteral("teachers_testimonials")).isEmpty());
}

}  // namespace

// A 240 KB bio and testimonial stored before their limits open the page at once: the header,
// the about tab and the testimonial card each lay out their first part, and show more on demand.
TEST_F(TeacherProfilePageTest, OutsizedStoredTextsOpenThePageAtOnceAndShowPartByPart) {
  const QString mona = teacher(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  // The sentence has 40 characters, so the loop ends at exactly 245,760 after 6,144 repeats. It is
  // plain ASCII, so the size in bytes is the same.
  QString huge;
  while (huge.size() < 240 * 1024) huge += QStringLiteral("I teach grammar with stories and songs. ");
  // The document is seeded from the stored profile with the bio replaced, which keeps the fields
  // that tie it to Mona. Seeding it directly puts the outsized text there without going through
  // updateProfile().
  seedDocument(QStringLiteral("teachers/") + mona, [&] {
    Json profile = stored(mona);
    profile["bio"] = json::toStd(huge);
    return profile;
  }());
  const QString key = teacher_page_rules::pageKey("Mona Adel");
  seedDocument(
      QStringLiteral("teachers_testimonials/t1"),
      Json{{"teacherKey", json::toStd(key)}, {"studentName", "Sara"}, {"rating", 5}, {"message", json::toStd(huge)}});
  teacher(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  // The header's bio is checked on both tabs, and the second name switches with the tab, so the
  // two passes make four checks.
  for (const int tab : {teacher_page_rules::aboutTab, teacher_page_rules::testimonialsTab}) {
    open(QStringLiteral("Mona Adel"), {}, tab);
    for (const char *name : {"teacherBio", tab == teacher_page_rules::aboutTab ? "aboutBio" : "testimonialMessage"}) {
      QLabel *label = child<QLabel>(QString::fromLatin1(name));
      ASSERT_NE(label, nullptr) << name;
      // Under 2,000 of 245,760 characters means the label was given an excerpt; a label holding
      // the full text would have to lay all of it out when the page opens.
      EXPECT_LT(label->text().size(), 2000) << name;
      // The last character is dropped because the excerpt may end in a mark of its own; what
      // remains must be the untouched start of the stored text.
      EXPECT_TRUE(huge.startsWith(label->text().chopped(1))) << name;
      // The button is looked for beside its own label, so a button belonging to the other text on
      // the page cannot satisfy the check.
      auto *more = label->parentWidget()->findChild<QPushButton *>(QStringLiteral("excerptMore"));
      ASSERT_TRUE(more && more->isVisibleTo(page_.get())) << name;
    }
  }
}
