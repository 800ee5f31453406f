// The feed page with two teachers on one machine: a post reaches the other open feed live,
// likes, votes and comments add up, a block hides the author's posts, only the author sees
// edit and delete, a passcode post stays locked until its code is typed, and the card image
// lands in the workspace "Exports" folder.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <string>
#include <utility>

#include "community/community_post.h"
#include "community/post_store.h"
#include "community/feed_local_state.h"
#include "community/locked_post_content.h"
#include "community/community_fixture.h"
#include "community_screens/post_actions.h"
#include "community_screens/post_card_image.h"
#include "community_screens/post_composer_sheet.h"
#include "community_screens/community_widgets.h"
#include "community_screens/feed_card_list_view.h"
#include "community_screens/feed_card_model.h"
#include "community_screens/teachers_community_feed_page.h"
#include "online_exam_screens/online_exam_join_by_code_sheet.h"
#include "online_exams/online_exam_summary.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/number_forms.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/content_direction.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/verified_voice.h"
#include "platform/core/workspace_files.h"
#include "support/cloud_seed.h"
#include "support/accessible_tree.h"
#include "support/coro.h"
#include "support/verified_address.h"
#include "support/waits.h"
#include "support/picking_file_selector.h"
#include "support/test_pictures.h"
#include "support/typing.h"
#include "support/visual_order.h"
#include "platform/core/platform_services.h"

namespace {

class FeedPageTest : public CommunityTest {
 protected:
  // The card of a post as the feed shows it; none when the post is not on the list.
  static const FeedCard *cardOf(TeachersCommunityFeedPage *page, const QString &postId) {
    FeedCardListView *list = page->cardList();
    const int row = list->cardModel()->rowOf(postId);
    return row < 0 || !list->isVisibleTo(page) ? nullptr : &list->cardModel()->card(row);
  }
  // A widget kept over a post's card (its poll, exam or pictures), by its name.
  static QWidget *heldOn(TeachersCommunityFeedPage *page, const QString &postId, const QString &name) {
    if (!cardOf(page, postId)) return nullptr;
    for (QWidget *w : page->cardList()->viewport()->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly))
      if (w->property("postId").toString() == postId) return w;
    return nullptr;
  }
  // Clicks a part of a post's card where it is painted.
  static void clickPart(TeachersCommunityFeedPage *page, const QString &postId, FeedCardPart part) {
    const QRect box = page->cardList()->partRect(postId, part);
    ASSERT_FALSE(box.isEmpty()) << postId.toStdString() << " " << int(part);
    QTest::mouseClick(page->cardList()->viewport(), Qt::LeftButton, {}, box.center());
  }
  QString publish(const QString &uid, const QString &name, PostDraft draft) {
    return await(post_store::publish(std::move(draft), PostAuthor{uid, name, name, {}}));
  }
  // Answers the next yes/no question with its confirm button as soon as it shows.
  static void confirmWhenAsked() {
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
      for (QWidget *w : QApplication::allWidgets()) {
        auto *yes = qobject_cast<QPushButton *>(w);
        if (yes && yes->objectName() == QLatin1String("confirmButton") && yes->isVisible()) {
          poll->stop();
          poll->deleteLater();
          yes->click();
          return;
        }
      }
    });
    poll->start(5);
  }
  static QString likeText(TeachersCommunityFeedPage *page, const QString &id) {
    const FeedCard *c = cardOf(page, id);
    return c && c->shows(FeedCardPart::like) ? c->likeText : QString();
  }
  void TearDown() override {
    CloudRules::restrictForTesting({});
    CommunityTest::TearDown();
  }
};

TEST_F(FeedPageTest, DeletingAnExamPostTakesItsExamAndResultsAndAFailedDeleteKeepsThePost) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  seedDocument(QStringLiteral("online_exams/ex1"), Json{{"teacherUid", json::toStd(mona)},
                                                        {"teacherKey", "mona"},
                                                        {"title", "Quiz"},
                                                        {"shareCode", "AB-1234"},
                                                        {"postDocId", "p1"}});
  seedDocument(QStringLiteral("online_exams/ex1/submissions/s1"), Json{{"score", 3}, {"studentName", "Sara"}});
  const Json common{{"teacherName", "Mona"},
                    {"teacherKey", "Mona"},
                    {"authorUid", json::toStd(mona)},
                    {"createdAt", "2026-12-15T10:00:00.000"}};
  Json examPost = common;
  examPost["text"] = "Exam";
  examPost["onlineExamId"] = "ex1";
  Json plainPost = common;
  plainPost["text"] = "Kept";
  seedDocument(QStringLiteral("teachers_posts/p1"), examPost);
  seedDocument(QStringLiteral("teachers_posts/p2"), plainPost);
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] { return cardOf(&page, QStringLiteral("p1")) && cardOf(&page, QStringLiteral("p2")); }));

  // The store cannot delete: the post shows again and the teacher is told it failed.
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.operation != RuleRequest::Operation::remove; });
  bool hidden = false;
  confirmWhenAsked();
  EXPECT_FALSE(
      runTask(post_actions::confirmDelete(&page, QStringLiteral("p2"), QString(), false, [&](bool h) { hidden = h; })));
  EXPECT_FALSE(hidden);
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  // In the cloud's Arabic sentence for the refusal, never the store's own English reason.
  EXPECT_EQ(SnackBar::lastShown()->text,
            QStringLiteral(u"تعذر حذف المنشور لعدم توفر الصلاحية: ليست لديك صلاحية لهذا الإجراء."));
  EXPECT_TRUE(readAsOperator(QStringLiteral("teachers_posts/p2")).exists);
  CloudRules::restrictForTesting({});

  // The exam's post goes with the exam and its results.
  confirmWhenAsked();
  EXPECT_TRUE(
      runTask(post_actions::confirmDelete(&page, QStringLiteral("p1"), QStringLiteral("ex1"), false, [](bool) {})));
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تم حذف المنشور بنجاح"));
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers_posts/p1")).exists);
  EXPECT_FALSE(readAsOperator(QStringLiteral("online_exams/ex1")).exists);
  EXPECT_FALSE(readAsOperator(QStringLiteral("online_exams/ex1/submissions/s1")).exists);
}

// Posts are dated by the store now; earlier ones carry their device's text, which the store
// orders after every time. More of the older posts than the live list holds must not keep a
// new post off the feed: it shows first, and the newest older one with it.
TEST_F(FeedPageTest, APostDatedByTheStoreShowsFirstBesideOlderPostsDatedAsText) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  for (int i = 0; i < TeachersCommunityFeedPage::liveLimit; ++i) {
    const QString at = QStringLiteral("2026-12-01T08:%1:00.000").arg(i, 2, 10, QLatin1Char('0'));
    seedDocument(QStringLiteral("teachers_posts/old%1").arg(i),
                 Json{{"text", "old"}, {"teacherName", "Mona"}, {"createdAt", json::toStd(at)}});
  }
  PostDraft draft;
  draft.text = QStringLiteral("New");
  const QString fresh = publish(mona, QStringLiteral("Mona"), draft);
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] { return cardOf(&page, fresh) && cardOf(&page, QStringLiteral("old34")); }));
  EXPECT_EQ(cardOf(&page, QStringLiteral("old0")), nullptr) << "the oldest is past the first screen";
}

TEST_F(FeedPageTest, TheLikeCountFollowsTheLikeAndAStoredNegativeCountShowsZero) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("teachers_posts/neg"),
               Json{{"text", "x"}, {"teacherName", "Mona"}, {"likes", -1}, {"createdAt", "2026-12-15T10:00:00.000"}});
  seedDocument(QStringLiteral("teachers_posts/four"),
               Json{{"text", "y"}, {"teacherName", "Mona"}, {"likes", 4}, {"createdAt", "2026-12-15T09:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] {
    return !likeText(&page, QStringLiteral("neg")).isEmpty() && !likeText(&page, QStringLiteral("four")).isEmpty();
  }));
  EXPECT_FALSE(likeText(&page, QStringLiteral("neg")).contains(QLatin1Char('-')))
      << likeText(&page, QStringLiteral("neg")).toStdString();
  EXPECT_EQ(likeText(&page, QStringLiteral("neg")), QStringLiteral("0"));
  // Even when the store does not take the like, the card counts it until the next snapshot.
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.operation != RuleRequest::Operation::update; });
  runTask(page.toggleLike(
      CommunityPost::fromJson(readAsOperator(QStringLiteral("teachers_posts/four")).data, QStringLiteral("four"))));
  ASSERT_TRUE(eventually([&] { return likeText(&page, QStringLiteral("four")) == QStringLiteral("5"); }));
  EXPECT_TRUE(page.isLiked(QStringLiteral("four")));
}

// The author's picture opens the author's page, and another viewer also gets a "صفحة المعلم"
// button for it; an author reading their own post gets no such button.
TEST_F(FeedPageTest, TheAuthorsPictureAndButtonOpenTheAuthorsPage) {
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("teachers_posts/monas"), Json{{"text", "x"},
                                                            {"teacherName", "Mona"},
                                                            {"authorUid", "someone-else"},
                                                            {"createdAt", "2026-12-15T10:00:00.000"}});
  seedDocument(QStringLiteral("teachers_posts/saras"), Json{{"text", "y"},
                                                            {"teacherName", "Sara"},
                                                            {"authorUid", json::toStd(sara)},
                                                            {"createdAt", "2026-12-15T09:00:00.000"}});
  QStringList opened;
  community_ui::teacherPageOpener() = [&opened](QWidget *, const QString &name) { opened << name; };
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] {
    return cardOf(&page, QStringLiteral("monas")) != nullptr && cardOf(&page, QStringLiteral("saras")) != nullptr;
  }));
  const int monas = page.cardList()->cardModel()->rowOf(QStringLiteral("monas"));
  ASSERT_TRUE(cardOf(&page, QStringLiteral("monas"))->shows(FeedCardPart::teacherPage));
  EXPECT_EQ(page.cardList()->partToolTip(monas, int(FeedCardPart::teacherPage)), QStringLiteral(u"صفحة المعلم"));
  clickPart(&page, QStringLiteral("monas"), FeedCardPart::teacherPage);
  clickPart(&page, QStringLiteral("monas"), FeedCardPart::avatar);
  EXPECT_FALSE(cardOf(&page, QStringLiteral("saras"))->shows(FeedCardPart::teacherPage));
  EXPECT_TRUE(page.cardList()->partRect(QStringLiteral("saras"), FeedCardPart::teacherPage).isEmpty());
  clickPart(&page, QStringLiteral("saras"), FeedCardPart::avatar);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("Mona"), QStringLiteral("Mona"), QStringLiteral("Sara")}));
  community_ui::teacherPageOpener() = nullptr;
}

// A caption line the narrow card cuts shows whole as a tooltip over its place, and so does the
// author's line.
TEST_F(FeedPageTest, ACutCaptionShowsWholeOverItsPlace) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("teachers_posts/long"),
               Json{{"text", "x"},
                    {"teacherName", "Mona"},
                    {"authorUid", "someone-else"},
                    {"targetGrade", "الصف الثالث الإعدادي لغات — مجموعة التفوق المسائية الخاصة"},
                    {"createdAt", "2026-12-15T10:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(420, 1000);
  page.show();
  ASSERT_TRUE(eventually([&] { return cardOf(&page, QStringLiteral("long")) != nullptr; }));
  const FeedCard *card = cardOf(&page, QStringLiteral("long"));
  const QRect caption = page.cardList()->partRect(QStringLiteral("long"), FeedCardPart::caption);
  ASSERT_FALSE(caption.isEmpty());
  QWidget *viewport = page.cardList()->viewport();
  QHelpEvent hover(QEvent::ToolTip, caption.center(), viewport->mapToGlobal(caption.center()));
  QApplication::sendEvent(viewport, &hover);
  ASSERT_TRUE(eventually([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), card->captionLine);
  QToolTip::hideText();
  const int row = page.cardList()->cardModel()->rowOf(QStringLiteral("long"));
  EXPECT_EQ(page.cardList()->partToolTip(row, int(FeedCardPart::author)), card->authorLine);
}

// A post opened from a notice shows its author, its note and a way to the author's page.
TEST_F(FeedPageTest, APostOpenedFromANoticeLeadsToItsAuthorsPageAndShowsItsNote) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("teachers_posts/monas"), Json{{"text", "Revision notes"},
                                                            {"teacherName", "Mona"},
                                                            {"authorUid", "someone-else"},
                                                            {"attachedPdfTitle", "Unit 3 review"},
                                                            {"attachedPdfUrl", "https://files.example/u3.pdf"},
                                                            {"createdAt", "2026-12-15T10:00:00.000"}});
  QStringList opened;
  community_ui::teacherPageOpener() = [&opened](QWidget *, const QString &name) { opened << name; };
  FeedPageOptions options;
  options.targetPostId = QStringLiteral("monas");
  TeachersCommunityFeedPage page(options);
  page.resize(900, 1400);
  page.show();
  QPushButton *toPage = nullptr;
  ASSERT_TRUE(eventually([&] {
    toPage = page.window()->findChild<QPushButton *>(QStringLiteral("previewTeacherPage"));
    return toPage != nullptr;
  }));
  auto *note = page.window()->findChild<QPushButton *>(QStringLiteral("previewAttachedNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), QStringLiteral("Unit 3 review"));
  EXPECT_NE(page.window()->findChild<QPushButton *>(QStringLiteral("closePostPreview")), nullptr);
  toPage->click();
  EXPECT_TRUE(eventually([&] { return opened == QStringList{QStringLiteral("Mona")}; }));
  community_ui::teacherPageOpener() = nullptr;
}

// Blocked from a teacher's page, the teacher is named as the page names them, not as the post.
TEST_F(FeedPageTest, ABlockFromATeachersPageNamesThePage) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  QWidget screen;
  screen.resize(900, 700);
  screen.show();
  const CommunityPost post = CommunityPost::fromJson(
      Json{{"teacherName", "M. Adel"}, {"teacherKey", "m adel"}, {"authorUid", "mona-uid"}}, QStringLiteral("p1"));
  QCoro::Task<bool> blocking = post_actions::blockAuthor(&screen, post, {{}, QStringLiteral("Mona Adel"), {}});
  QDialog *dialog = nullptr;
  ASSERT_TRUE(eventually([&] {
    dialog = screen.window()->findChild<QDialog *>(QStringLiteral("blockUserDialog"));
    return dialog != nullptr;
  }));
  QStringList texts;
  for (QLabel *label : dialog->findChildren<QLabel *>()) texts << label->text();
  EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("Mona Adel"))) << texts.join('|').toStdString();
  EXPECT_FALSE(texts.join('\n').contains(QStringLiteral("M. Adel")));
  dialog->reject();
  EXPECT_FALSE(runTask(std::move(blocking)));
}

TEST_F(FeedPageTest, TheExamWaysInAreOnTheFeed) {
  signOut();
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] { return page.findChild<QPushButton *>(QStringLiteral("joinExamStrip")) != nullptr; }));
  auto *chip = page.findChild<QPushButton *>(QStringLiteral("joinByCodeChip"));
  ASSERT_NE(chip, nullptr);
  chip->click();
  ASSERT_TRUE(eventually([&] { return page.window()->findChild<OnlineExamJoinByCodeSheet *>() != nullptr; }));

  // A signed-in teacher's banner offers the exam builder instead of the join strip.
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  ASSERT_TRUE(
      eventually([&] { return page.findChild<QPushButton *>(QStringLiteral("composeOnlineExam")) != nullptr; }));
  EXPECT_TRUE(eventually([&] { return page.findChild<QPushButton *>(QStringLiteral("joinExamStrip")) == nullptr; }));
}

TEST_F(FeedPageTest, APostReachesTheOtherFeedLiveAndABlockHidesItsAuthor) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] { return page.findChild<QWidget *>(QStringLiteral("emptyFeed")) != nullptr; }));

  // Mona publishes (as her own account) while Sara's feed is open.
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  PostDraft draft;
  draft.text = QStringLiteral(u"مراجعة ليلة الامتحان");
  draft.poll = Json{{"question", "Ready?"},
                    {"options", Json::array({Json{{"text", "yes"}, {"votes", 0}}, Json{{"text", "no"}, {"votes", 0}}})},
                    {"totalVotes", 0}};
  draft.images = {QStringLiteral("data:image/jpeg;base64,aGk="), QStringLiteral("data:image/jpeg;base64,aGk=")};
  draft.noteTitle = QStringLiteral(u"مذكرة الوحدة الأولى");
  draft.noteId = QStringLiteral("file1");
  const QString id = publish(mona, QStringLiteral("Mona"), draft);
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  ASSERT_TRUE(eventually([&] { return cardOf(&page, id) != nullptr; }));
  EXPECT_NE(heldOn(&page, id, QStringLiteral("postImagesGrid")), nullptr);
  EXPECT_FALSE(page.cardList()->partRect(id, FeedCardPart::readNote).isEmpty());
  EXPECT_TRUE(cardOf(&page, id)->noteText.contains(QStringLiteral(u"مذكرة الوحدة الأولى")));
  ASSERT_NE(heldOn(&page, id, QStringLiteral("postPollCard")), nullptr);

  // Sara likes and votes; the counts reach the store and come back through the live query.
  runTask(page.toggleLike(CommunityPost::fromJson(readAsOperator(QStringLiteral("teachers_posts/") + id).data, id)));
  QPushButton *vote =
      heldOn(&page, id, QStringLiteral("postPollCard"))->findChild<QPushButton *>(QStringLiteral("pollOption"));
  ASSERT_NE(vote, nullptr);
  vote->click();
  ASSERT_TRUE(eventually(
      [&] { return readAsOperator(QStringLiteral("teachers_posts/") + id).data["poll"]["totalVotes"] == 1; }));
  ASSERT_TRUE(eventually([&] { return likeText(&page, id).contains(QStringLiteral("1")); }));
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers_posts/") + id).data["likes"], 1);

  // A result row reads from the right: the option's text where reading starts, its share at the far end.
  const auto results = [&] {
    QWidget *poll = heldOn(&page, id, QStringLiteral("postPollCard"));
    return poll ? poll->findChildren<QWidget *>(QStringLiteral("pollResult")) : QList<QWidget *>{};
  };
  ASSERT_TRUE(eventually([&] { return results().size() == 2; }));
  // The card grows with the results and keeps the room for them when it is drawn again.
  ASSERT_TRUE(eventually([&] {
    QWidget *poll = heldOn(&page, id, QStringLiteral("postPollCard"));
    const QRect place = page.cardList()->partRect(id, FeedCardPart::poll);
    return poll && poll->geometry() == place && place.height() >= poll->sizeHint().height() &&
           page.cardList()->partRect(id, FeedCardPart::images).top() > place.bottom();
  }));
  QSignalSpy drawn(page.cardList()->cardModel(), &QAbstractItemModel::modelReset);
  page.redraw();
  ASSERT_TRUE(eventually([&] { return !drawn.isEmpty(); }));
  EXPECT_TRUE(eventually([&] {
    return heldOn(&page, id, QStringLiteral("postPollCard"))->geometry() ==
           page.cardList()->partRect(id, FeedCardPart::poll);
  }));
  const QImage row = results().last()->grab().toImage();
  const QRgb empty = row.pixel(row.width() / 2, row.height() / 2);
  QList<QPair<int, int>> inked;  // runs of columns with ink across the row's middle
  for (int x = 0; x < row.width(); ++x) {
    bool ink = false;
    for (int y = row.height() / 2 - 8; y <= row.height() / 2 + 8 && !ink; ++y)
      ink = qGray(row.pixel(x, y)) + 60 < qGray(empty) || qGray(row.pixel(x, y)) > qGray(empty) + 60;
    if (!ink) continue;
    if (!inked.isEmpty() && x - inked.last().second < 20)
      inked.last().second = x;
    else
      inked.append({x, x});
  }
  ASSERT_GE(inked.size(), 2);
  // "no" is narrower than "0% (0)": the narrow run stands at the right.
  EXPECT_LT(inked.last().second - inked.last().first, inked.first().second - inked.first().first);

  // Sara sees no edit or delete on Mona's post, and the store refuses her edit.
  EXPECT_FALSE(
      page.viewerIsAuthor(CommunityPost::fromJson(readAsOperator(QStringLiteral("teachers_posts/") + id).data, id)));
  PostDraft forged;
  forged.text = QStringLiteral("mine now");
  EXPECT_EQ(failureCode(post_store::edit(CommunityPost::fromJson(Json::object(), id), forged)), denied());

  // Sara blocks Mona: Mona's posts disappear from Sara's feed.
  runTask(TeacherModerationService::refreshListeners());
  ASSERT_TRUE(runTask(TeacherModerationService::blockUser(BlockRequest{
      false,
      {},
      CommunityUserRef{QStringLiteral("Mona"), QStringLiteral("teacher"), mona, {}, {}, QStringLiteral("Mona")}})));
  ASSERT_TRUE(eventually([&] { return cardOf(&page, id) == nullptr; }));
}

// A like or a vote from an account whose address is not verified is not written: the account
// reads why, with the verification offered, and counts once its address is verified.
TEST_F(FeedPageTest, AnUnverifiedAccountIsOfferedTheVerificationBeforeItsLikeOrVoteCounts) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  PostDraft draft;
  draft.text = QStringLiteral(u"استطلاع الأسبوع");
  draft.poll = Json{{"question", "Ready?"},
                    {"options", Json::array({Json{{"text", "yes"}, {"votes", 0}}, Json{{"text", "no"}, {"votes", 0}}})},
                    {"totalVotes", 0}};
  const QString id = publish(mona, QStringLiteral("Mona"), draft);
  signIn(QStringLiteral("nada@school.eg"), QStringLiteral("Nada"), Made::unverifiedTeacher);
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] { return heldOn(&page, id, QStringLiteral("postPollCard")) != nullptr; }));
  const auto stored = [&] { return readAsOperator(QStringLiteral("teachers_posts/") + id).data; };
  const auto vote = [&] {
    heldOn(&page, id, QStringLiteral("postPollCard"))->findChild<QPushButton *>(QStringLiteral("pollOption"))->click();
  };

  for (const char *voice : {"like", "vote"}) {
    SnackBar::resetForTesting();
    if (voice == std::string("like")) {
      runTask(page.toggleLike(CommunityPost::fromJson(stored(), id)));
    } else {
      vote();
    }
    ASSERT_TRUE(eventually([] { return SnackBar::lastShown().has_value(); })) << voice;
    EXPECT_EQ(SnackBar::lastShown()->text, verified_voice::notVerifiedText()) << voice;
    EXPECT_EQ(SnackBar::lastShown()->actionLabel, QStringLiteral(u"إدخال رمز التفعيل")) << voice;
  }
  EXPECT_EQ(stored()["likes"], 0);
  EXPECT_EQ(stored()["poll"]["totalVotes"], 0);

  verifySignedInAddress();
  vote();
  EXPECT_TRUE(eventually([&] { return stored()["poll"]["totalVotes"] == 1; }));
}

TEST_F(FeedPageTest, APasscodePostStaysLockedUntilItsCodeIsTypedAndStaysOpenAfterARestart) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  PostDraft draft;
  draft.text = QStringLiteral("Group answers");
  draft.passcode = QStringLiteral("G7");
  const QString id = publish(mona, QStringLiteral("Mona"), draft);
  const auto body = [&](TeachersCommunityFeedPage *page) {
    const FeedCard *c = cardOf(page, id);
    return c && c->shows(FeedCardPart::body) ? c->bodyShown : QString();
  };
  const auto locked = [&](TeachersCommunityFeedPage *page) {
    const FeedCard *c = cardOf(page, id);
    return c && c->shows(FeedCardPart::lockButton);
  };
  {
    // The author reads its own post's part without the code, on any device.
    TeachersCommunityFeedPage authorView(FeedPageOptions{});
    ASSERT_TRUE(eventually([&] { return body(&authorView) == QStringLiteral("Group answers"); }));
  }
  // What the author read opens nothing for another account on this device.
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  {
    TeachersCommunityFeedPage otherView(FeedPageOptions{});
    ASSERT_TRUE(eventually([&] { return locked(&otherView); }));
  }
  LockedPostContent::resetForTesting();

  signOut();
  TeachersCommunityFeedPage page(FeedPageOptions{});
  ASSERT_TRUE(eventually([&] { return locked(&page); }));
  EXPECT_TRUE(body(&page).isEmpty());
  const CommunityPost post = CommunityPost::fromJson(readAsOperator(QStringLiteral("teachers_posts/") + id).data, id);
  EXPECT_FALSE(runTask(LockedPostContent::unlock(post, QStringLiteral("g8"))));
  EXPECT_TRUE(locked(&page));
  ASSERT_TRUE(runTask(LockedPostContent::unlock(post, QStringLiteral(" g7 "))));
  ASSERT_TRUE(eventually([&] { return body(&page) == QStringLiteral("Group answers"); }));

  // After a restart the device reads the part again with the key it kept.
  LockedPostContent::resetForTesting();
  PasscodePostService::resetForTesting();
  runTask(PasscodePostService::init());
  TeachersCommunityFeedPage again(FeedPageOptions{});
  ASSERT_TRUE(eventually([&] { return body(&again) == QStringLiteral("Group answers"); }));

  // The author changes the code: the kept key opens nothing, and the post locks again here.
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const CommunityPost asAuthor = *LockedPostContent::opened(post, true);
  PostDraft changed = PostDraft::fromPost(asAuthor);
  changed.passcode = QStringLiteral("H8");
  await(post_store::edit(asAuthor, changed, changed.poll));
  signOut();
  LockedPostContent::resetForTesting();
  TeachersCommunityFeedPage later(FeedPageOptions{});
  ASSERT_TRUE(eventually([&] { return locked(&later); }));
  EXPECT_TRUE(PasscodePostService::unlockedKey(id).isEmpty());
}

TEST_F(FeedPageTest, AnExamPostShowsItsExamCardAndADamagedSummaryOnlyLosesTheCard) {
  OnlineExamSummary summary;
  summary.examId = QStringLiteral("ex1");
  summary.shareCode = QStringLiteral("VX-1234");
  summary.title = QStringLiteral("Unit 3 quiz");
  summary.questionCount = 10;
  seedDocument(QStringLiteral("teachers_posts/exam"), Json{{"text", "New exam"},
                                                           {"authorName", "Mona"},
                                                           {"postType", "online_exam"},
                                                           {"onlineExamId", "ex1"},
                                                           {"onlineExamSummary", summary.toMap()},
                                                           {"createdAt", "2026-12-15T10:00:00.000"}});
  seedDocument(QStringLiteral("teachers_posts/broken"), Json{{"text", "Broken exam"},
                                                             {"authorName", "Mona"},
                                                             {"postType", "online_exam"},
                                                             {"onlineExamSummary", Json{{"questionCount", "ten"}}},
                                                             {"createdAt", "2026-12-15T09:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(
      eventually([&] { return cardOf(&page, QStringLiteral("exam")) && cardOf(&page, QStringLiteral("broken")); }));
  EXPECT_NE(heldOn(&page, QStringLiteral("exam"), QStringLiteral("onlineExamFeedCard")), nullptr);
  EXPECT_EQ(heldOn(&page, QStringLiteral("broken"), QStringLiteral("onlineExamFeedCard")), nullptr);
  EXPECT_EQ(cardOf(&page, QStringLiteral("broken"))->bodyShown, QStringLiteral("Broken exam"));
}

TEST_F(FeedPageTest, TheCardImageIsSavedInTheExportsFolder) {
  const CommunityPost post = CommunityPost::fromJson(Json{
      {"teacherName", "Mona"}, {"text", std::string(400, 'x')}, {"tag", "✨"}, {"poll", Json{{"question", "Ready?"}}}});
  const QImage card = PostCardImageGenerator::renderCard(post, QImage());
  EXPECT_EQ(card.width(), 1450);
  EXPECT_GT(
      card.height(),
      PostCardImageGenerator::renderCard(CommunityPost::fromJson(Json{{"teacherName", "Mona"}}), QImage()).height());
  runTask(PostCardImageGenerator::shareAsCardImage(post));
  const QStringList saved = QDir(WorkspaceFiles::exportsFolder()).entryList({QStringLiteral("*.png")});
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(QImage(QDir(WorkspaceFiles::exportsFolder()).filePath(saved.first())).width(), 1450);
  EXPECT_TRUE(PostCardImageGenerator::shareText(CommunityPost::fromJson(Json{{"teacherName", "Mona"}, {"text", "hi"}}))
                  .contains(QStringLiteral(" []:\nhi")));
  // The card's chip: no tag, a tag of emoji only, a tag with emoji around its words.
  const std::pair<Json, QString> chips[] = {
      {Json::object(), QStringLiteral(u"نصيحة تعليمية")},
      {Json{{"tag", "✨🔥"}}, QStringLiteral(u"منشور تعليمي")},
      {Json{{"tag", "🔔 تنبيه هام ✨"}}, QStringLiteral(u"تنبيه هام")},
  };
  for (const auto &[doc, chip] : chips)
    EXPECT_EQ(PostCardImageGenerator::tagChip(CommunityPost::fromJson(doc)), chip) << doc.dump();
}

// The card picture is painted outside the kit's widgets: a post, a poll question and a name
// written with a direction control show on it as they read, the same picture as without one.
TEST_F(FeedPageTest, TheCardPictureShowsADisguisedPostAsItReads) {
  const auto card = [](const char *name, const char *text, const char *question) {
    return PostCardImageGenerator::renderCard(
        CommunityPost::fromJson(Json{{"teacherName", name}, {"text", text}, {"poll", Json{{"question", question}}}}),
        QImage());
  };
  EXPECT_EQ(card("Mona \u202Eanom\u202C", "Visit \u202Egro.elpmaxe\u202C", "\u202DReady?\u202C"),
            card("Mona anom", "Visit gro.elpmaxe", "Ready?"));
}

TEST_F(FeedPageTest, TheTagBarFiltersBySectionNotByItsCaption) {
  seedDocument(QStringLiteral("teachers_posts/exam"),
               Json{{"text", "Quiz"}, {"onlineExamId", "ex1"}, {"createdAt", "2026-12-15T10:00:00.000"}});
  // A post whose own tag reads like the exams section's caption carries no exam.
  seedDocument(QStringLiteral("teachers_posts/lookalike"),
               Json{{"text", "Soon"}, {"tag", "اختبارات إلكترونية"}, {"createdAt", "2026-12-15T09:30:00.000"}});
  seedDocument(QStringLiteral("teachers_posts/note"),
               Json{{"text", "Notes"}, {"tag", "✨ مذكرة جديدة"}, {"createdAt", "2026-12-15T09:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.show();
  ASSERT_TRUE(eventually([&] { return page.shownPosts().size() == 3; }));
  const auto shownIds = [&] {
    QStringList ids;
    for (const CommunityPost &p : page.shownPosts()) ids << p.id;
    return ids;
  };
  const auto tapTag = [&](const QString &label) {
    auto *chips = page.findChild<ChoiceChips *>(QStringLiteral("tagChips"));
    ASSERT_NE(chips, nullptr);
    for (int i = 0; chips->chip(i); ++i)
      if (chips->chip(i)->text() == label) return QTest::mouseClick(chips->chip(i), Qt::LeftButton);
    FAIL() << label.toStdString();
  };
  tapTag(QStringLiteral(u"اختبارات إلكترونية"));
  ASSERT_TRUE(eventually([&] { return shownIds() == QStringList{QStringLiteral("exam")}; }))
      << shownIds().join(',').toStdString();
  tapTag(QStringLiteral(u"مذكرة جديدة"));
  ASSERT_TRUE(eventually([&] { return shownIds() == QStringList{QStringLiteral("note")}; }))
      << shownIds().join(',').toStdString();
}

// The cards are one painted list. Tab goes through a card's buttons in reading order and on to
// the next card, Enter presses the one ringed; a card reads from the right, and each post's
// text from its own side.
TEST_F(FeedPageTest, TheKeyboardReachesACardsButtonsAndACardReadsFromTheRight) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("teachers_posts/ar"), Json{{"text", "راجعوا درس Present Perfect اليوم"},
                                                         {"teacherName", "Mona"},
                                                         {"authorUid", "someone-else"},
                                                         {"createdAt", "2026-12-15T10:00:00.000"}});
  seedDocument(QStringLiteral("teachers_posts/en"), Json{{"text", "Bring two pens."},
                                                         {"teacherName", "Mona"},
                                                         {"authorUid", "someone-else"},
                                                         {"createdAt", "2026-12-15T09:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] { return cardOf(&page, QStringLiteral("ar")) && cardOf(&page, QStringLiteral("en")); }));
  FeedCardListView *list = page.cardList();
  const auto part = [&](const char *id, FeedCardPart p) { return list->partRect(QString::fromLatin1(id), p); };
  // The picture and the name from the right, the share button at the far left.
  EXPECT_GT(part("ar", FeedCardPart::avatar).left(), part("ar", FeedCardPart::author).right());
  EXPECT_GT(part("ar", FeedCardPart::like).left(), part("ar", FeedCardPart::comments).right());
  EXPECT_LT(part("ar", FeedCardPart::share).right(), part("ar", FeedCardPart::save).left());
  // An Arabic text ends on the right, an English one starts on the left.
  const auto inkAt = [&](const char *id) {
    const QRect body = part(id, FeedCardPart::body);
    const QImage shot = list->viewport()->grab(body).toImage();
    const QRgb paper = shot.pixel(shot.width() / 2, 0);
    int first = shot.width(), last = -1;
    for (int x = 0; x < shot.width(); ++x)
      for (int y = 0; y < shot.height(); ++y)
        if (shot.pixel(x, y) != paper) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return std::pair{first, shot.width() - 1 - last};
  };
  EXPECT_LT(inkAt("ar").second, 8) << "an Arabic post reads from the right edge";
  EXPECT_LT(inkAt("en").first, 8) << "an English post reads from the left edge";

  page.window()->activateWindow();
  list->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return list->hasFocus(); }));
  const QList<FeedCardPart> order = {FeedCardPart::avatar,  FeedCardPart::author, FeedCardPart::teacherPage,
                                     FeedCardPart::options, FeedCardPart::body,   FeedCardPart::like};
  for (int i = 0; i < order.size(); ++i) {
    EXPECT_EQ(list->keyboardRow(), 0);
    EXPECT_EQ(list->keyboardPart(), std::optional<int>(int(order[i]))) << i;
    if (i + 1 < order.size()) QTest::keyClick(list, Qt::Key_Tab);
  }
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(eventually([&] { return page.isLiked(QStringLiteral("ar")); }));
  EXPECT_TRUE(eventually([&] {
    const FeedCard *card = cardOf(&page, QStringLiteral("ar"));
    return card && card->liked;
  }));
  // Comments, save, share, then the next card's picture; the keyboard stays on its card though
  // the like drew the cards again.
  for (int i = 0; i < 4; ++i) QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(list->keyboardRow(), 1);
  EXPECT_EQ(list->keyboardPart(), std::optional<int>(int(FeedCardPart::avatar)));
  EXPECT_TRUE(list->hasFocus());
  EXPECT_TRUE(list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("Mona")));

  // A press on a post's text opens it for selection where it is painted.
  clickPart(&page, QStringLiteral("en"), FeedCardPart::body);
  auto *text = qobject_cast<QLabel *>(heldOn(&page, QStringLiteral("en"), QStringLiteral("postBody")));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), QStringLiteral("Bring two pens."));
  EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_EQ(text->geometry(), part("en", FeedCardPart::body));
}

// A screen reader's view of the feed: every button on it has a name, the buttons painted on the
// cards among them (a long post's "more", the like and comments with their counts), and a press
// through the reader does what a click does.
TEST_F(FeedPageTest, AScreenReaderFindsEveryButtonOfTheFeedNamedAndPressesThem) {
  AppTheme::apply(*qApp, false);  // as the app starts: with the kit's application-wide rules
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("teachers_posts/long"),
               Json{{"text", json::toStd(QStringLiteral(u"سطر طويل من الشرح ").repeated(120))},
                    {"teacherName", "Mona"},
                    {"authorUid", "someone-else"},
                    {"commentsCount", 4},
                    {"createdAt", "2026-12-15T10:00:00.000"}});
  seedDocument(QStringLiteral("teachers_posts/note"), Json{{"text", "Unit 2 revision"},
                                                           {"teacherName", "Mona"},
                                                           {"authorUid", "someone-else"},
                                                           {"attachedPdfTitle", "Unit 2"},
                                                           {"attachedPdfUrl", "https://example.com/u2.pdf"},
                                                           {"createdAt", "2026-12-15T09:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 2400);
  page.show();
  ASSERT_TRUE(
      eventually([&] { return cardOf(&page, QStringLiteral("long")) && cardOf(&page, QStringLiteral("note")); }));
  settleUi();
  int onCards = 0;
  AccessibleNode like;
  QStringList names;
  for (const AccessibleNode &button : shownButtons(&page)) {
    EXPECT_FALSE(button.name.trimmed().isEmpty())
        << "a button without a name: "
        << (button.node->object() ? button.node->object()->objectName().toStdString() : "on a card");
    const bool painted = button.node->parent() && button.node->parent()->role() == QAccessible::ListItem;
    if (!painted) continue;
    ++onCards;
    names << button.name;
    if (!like.node && button.name.startsWith(QStringLiteral(u"إعجاب ("))) like = button;
  }
  EXPECT_GE(onCards, 2 * 8);
  EXPECT_TRUE(names.contains(QStringLiteral(u"عرض المزيد")));
  EXPECT_TRUE(names.contains(QStringLiteral(u"قراءة المذكرة")));
  EXPECT_TRUE(names.contains(QStringLiteral(u"4 تعليقات"))) << "the count by the count rule";
  ASSERT_NE(like.node, nullptr);
  like.node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(eventually([&] { return page.isLiked(QStringLiteral("long")); }));
}

// The comments sheet's title counts the comments as they come: one just written shows at once.
TEST_F(FeedPageTest, TheCommentsCountFollowsACommentJustSent) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  PostDraft draft;
  draft.text = QStringLiteral("Tip");
  const QString id = publish(mona, QStringLiteral("Mona"), draft);
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(eventually([&] { return cardOf(&page, id) != nullptr; }));
  clickPart(&page, id, FeedCardPart::comments);
  QWidget *sheet = nullptr;
  ASSERT_TRUE(
      eventually([&] { return (sheet = page.window()->findChild<QWidget *>(QStringLiteral("postCommentsSheet"))); }));
  auto *title = sheet->findChild<QLabel *>(QStringLiteral("sheetTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(eventually([&] { return title->text() == QStringLiteral(u"التعليقات والمناقشات (0)"); }));
  ASSERT_FALSE(await(post_store::addComment(id, Json{{"authorName", "Mona"},
                                                     {"text", json::toStd(QStringLiteral(u"شكراً"))},
                                                     {"authorUid", json::toStd(mona)},
                                                     {"postAuthorUid", json::toStd(mona)}}))
                   .isEmpty());
  EXPECT_TRUE(eventually([&] { return title->text() == QStringLiteral(u"التعليقات والمناقشات (1)"); }));
}

// Each action painted on a card does what its button did: the options, comments and share open
// their sheets, save keeps the post, and the fold of a reported post shows it again.
TEST_F(FeedPageTest, EachActionOnACardDoesWhatItsButtonDid) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("teachers_posts/p"), Json{{"text", "Tip"},
                                                        {"teacherName", "Mona"},
                                                        {"authorUid", "someone-else"},
                                                        {"createdAt", "2026-12-15T10:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  const QString id = QStringLiteral("p");
  ASSERT_TRUE(eventually([&] { return cardOf(&page, id) != nullptr; }));
  const auto shown = [&](const char *name) {
    QWidget *w = page.window()->findChild<QWidget *>(QString::fromLatin1(name));
    return w && w->isVisible();
  };
  for (const auto &action :
       {std::pair{FeedCardPart::options, "reportPost"}, std::pair{FeedCardPart::comments, "postCommentsSheet"},
        std::pair{FeedCardPart::share, "shareAsCard"}}) {
    clickPart(&page, id, action.first);
    EXPECT_TRUE(eventually([&] { return shown(action.second); })) << action.second;
  }
  clickPart(&page, id, FeedCardPart::save);
  ASSERT_TRUE(eventually([&] { return cardOf(&page, id) && cardOf(&page, id)->saveText == QStringLiteral(u"محفوظ"); }));
  EXPECT_TRUE(SavedPostsService::savedIdsNotifier().value().contains(id));

  ASSERT_EQ(
      runTask(ReportService::reportPost(id, QStringLiteral("Mona"), QStringLiteral("Tip"), QStringLiteral("spam"), {})),
      ReportOutcome::sent);
  page.redraw();
  ASSERT_TRUE(eventually([&] { return cardOf(&page, id) && cardOf(&page, id)->kind == FeedCardKind::reported; }));
  EXPECT_FALSE(cardOf(&page, id)->shows(FeedCardPart::like));
  clickPart(&page, id, FeedCardPart::showPost);
  EXPECT_TRUE(eventually([&] { return cardOf(&page, id) && cardOf(&page, id)->kind == FeedCardKind::full; }));
}

// A post stored far past the text limit (written before it, or past the app) opens the feed
// at once: the card lays out its first part, and each "عرض المزيد" one part more.
TEST_F(FeedPageTest, AnOutsizedStoredPostOpensTheFeedAtOnceAndShowsPartByPart) {
  QString huge;
  while (huge.size() < 240 * 1024)
    huge += QStringLiteral("The long lesson note goes on and on. ") + QString::number(huge.size()) + QLatin1Char('\n');
  seedDocument(QStringLiteral("teachers_posts/huge"),
               Json{{"text", json::toStd(huge)}, {"teacherName", "Mona"}, {"createdAt", "2026-12-15T10:00:00.000"}});
  seedDocument(QStringLiteral("teachers_posts/short"),
               Json{{"text", "Short tip"}, {"teacherName", "Mona"}, {"createdAt", "2026-12-15T09:00:00.000"}});
  TeachersCommunityFeedPage page(FeedPageOptions{});
  page.resize(900, 1400);
  page.show();
  ASSERT_TRUE(
      eventually([&] { return cardOf(&page, QStringLiteral("huge")) && cardOf(&page, QStringLiteral("short")); }));

  const QString hugeId = QStringLiteral("huge");
  const auto body = [&] { return cardOf(&page, hugeId)->bodyShown; };
  const qsizetype first = body().size();
  EXPECT_LT(first, 2000);
  EXPECT_TRUE(huge.startsWith(body().chopped(1))) << "the part shown is the text's beginning";
  const int shortHeight = page.cardList()->partRect(QStringLiteral("short"), FeedCardPart::body).height();
  const int firstHeight = page.cardList()->partRect(hugeId, FeedCardPart::body).height();
  clickPart(&page, hugeId, FeedCardPart::more);
  EXPECT_GT(body().size(), first);
  EXPECT_LT(body().size(), 4000);
  EXPECT_GT(page.cardList()->partRect(hugeId, FeedCardPart::body).height(), firstHeight)
      << "the card grows with its text";
  clickPart(&page, hugeId, FeedCardPart::less);
  EXPECT_EQ(body().size(), first);
  EXPECT_FALSE(cardOf(&page, hugeId)->shows(FeedCardPart::less));

  EXPECT_EQ(cardOf(&page, QStringLiteral("short"))->bodyShown, QStringLiteral("Short tip"));
  EXPECT_FALSE(cardOf(&page, QStringLiteral("short"))->shows(FeedCardPart::more))
      << "a text shown whole offers no more";
  EXPECT_EQ(page.cardList()->partRect(QStringLiteral("short"), FeedCardPart::body).height(), shortHeight);
}

// A picture for a post is checked by its bytes before it joins the post: an empty file or a PDF
// renamed ".png" is refused with its reason, a picture is taken.
TEST_F(FeedPageTest, APostPictureThatIsNoPictureByItsBytesIsRefusedWithItsReason) {
  const auto selector = installPickingFileSelector();
  const auto write = [&](const QString &name, const QByteArray &bytes) {
    const QString path = writePickedFile(root_->path(), name, bytes);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  };
  PostComposerSheet sheet(PostDraft{}, ComposerOptions{}, PostList{});
  const struct {
    QString path, said;
  } refused[] = {{write(QStringLiteral("empty.png"), {}), QStringLiteral(u"فارغ (0 بايت)")},
                 {write(QStringLiteral("renamed.png"), "%PDF-1.7\n1 0 obj"), QStringLiteral(u"محتواه ملف PDF")}};
  for (const auto &r : refused) {
    SnackBar::resetForTesting();
    selector->answers.push_back({r.path});
    runTask(sheet.pickImages());
    ASSERT_TRUE(SnackBar::lastShown().has_value()) << r.path.toStdString();
    EXPECT_TRUE(SnackBar::lastShown()->text.contains(r.said)) << SnackBar::lastShown()->text.toStdString();
    EXPECT_FALSE(sheet.hasUnsavedWork()) << "nothing joins the post";
  }
  selector->answers.push_back({write(QStringLiteral("picture.png"), pngBytes(QSize(40, 60)))});
  runTask(sheet.pickImages());
  EXPECT_TRUE(sheet.hasUnsavedWork()) << "a picture joins the post";

  // Several chosen at once take the free places, in the order chosen, and say what was left.
  QStringList five;
  for (int i = 0; i < 5; ++i) five << write(QStringLiteral("p%1.png").arg(i), pngBytes(QSize(30 + i, 40)));
  SnackBar::resetForTesting();
  selector->answers.push_back(five);
  runTask(sheet.pickImages());
  ASSERT_TRUE(SnackBar::lastShown().has_value());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تم اختيار أول 3 صور فقط (الحد الأقصى 4 صور لكل منشور)"));
  // The post now holds four: a further pick says so and opens no dialog.
  selector->answers.push_back({five.last()});
  runTask(sheet.pickImages());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"الحد الأقصى للصور في المنشور الواحد هو 4 صور"));
  EXPECT_EQ(selector->answers.size(), 1u);
}

// A post the store refuses to take keeps the composer open with the typed text and an Arabic
// reason; pressing again once the store takes it publishes it. Too long a text is refused
// before anything is sent, and stays in the field.
TEST_F(FeedPageTest, AFailedPublishKeepsTheComposerAndItsTextForAnotherTry) {
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.operation != RuleRequest::Operation::create; });
  QWidget host;
  host.resize(900, 1200);
  host.show();
  auto composed = post_actions::compose(&host, false, {});
  PostComposerSheet *sheet = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (QWidget *w : QApplication::allWidgets())
      if (auto *found = qobject_cast<PostComposerSheet *>(w)) sheet = found;
    return sheet != nullptr;
  }));
  auto *text = sheet->findChild<QTextEdit *>(QStringLiteral("postText"));
  auto *failure = sheet->findChild<QLabel *>(QStringLiteral("publishFailure"));

  text->setPlainText(QString(kPostTextMaxChars + 1, QLatin1Char('x')));
  sheet->submit();
  EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("textLengthCounter"))->text(),
            number_forms::fraction(kPostTextMaxChars + 1, kPostTextMaxChars));
  EXPECT_FALSE(composed.isReady());
  EXPECT_EQ(text->toPlainText().size(), kPostTextMaxChars + 1) << "nothing is cut";

  text->setPlainText(QStringLiteral("Revise unit 3 tonight"));
  sheet->submit();
  ASSERT_TRUE(eventually([&] { return failure->isVisible(); }));
  EXPECT_TRUE(failure->text().startsWith(QStringLiteral(u"تعذر النشر: "))) << failure->text().toStdString();
  EXPECT_FALSE(failure->text().contains(QLatin1Char('['))) << "no raw English reason";
  EXPECT_FALSE(composed.isReady());
  EXPECT_EQ(text->toPlainText(), QStringLiteral("Revise unit 3 tonight"));
  EXPECT_TRUE(listAsOperator(QStringLiteral("teachers_posts")).isEmpty());

  CloudRules::restrictForTesting({});
  sheet->submit();
  EXPECT_TRUE(runTask(std::move(composed)));
  const QList<DocumentSnapshot> stored = listAsOperator(QStringLiteral("teachers_posts"));
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].data["text"], "Revise unit 3 tonight");
}

// A post typed or pasted with a direction control reads in the composer as it will read on the
// card: "Visit \u202Egro.elpmaxe\u202C" would show there as "Visit example.org" while it holds
// (and the card shows) "Visit gro.elpmaxe". The composer holds what it shows, and that is published.
TEST_F(FeedPageTest, TheComposerHoldsAndPublishesThePostAsItReads) {
  content_direction::install(*qApp);  // the inputs watched as the app watches them
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  QWidget host;
  host.resize(900, 1200);
  host.show();
  auto composed = post_actions::compose(&host, false, {});
  PostComposerSheet *sheet = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (QWidget *w : QApplication::allWidgets())
      if (auto *found = qobject_cast<PostComposerSheet *>(w)) sheet = found;
    return sheet != nullptr;
  }));
  auto *text = sheet->findChild<QTextEdit *>(QStringLiteral("postText"));
  ASSERT_NE(text, nullptr);
  typing::typeText(text, QStringLiteral("Visit "));
  typing::pasteText(text, QStringLiteral(u"\u202Egro.elpmaxe\u202C"));
  EXPECT_EQ(text->toPlainText(), QStringLiteral("Visit gro.elpmaxe"));
  EXPECT_EQ(visual_order::ofLine(text->toPlainText(), text->layoutDirection(), visual_order::mixedFont()),
            QStringLiteral("Visit gro.elpmaxe"));
  sheet->submit();
  EXPECT_TRUE(runTask(std::move(composed)));
  const QList<DocumentSnapshot> stored = listAsOperator(QStringLiteral("teachers_posts"));
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].data["text"], "Visit gro.elpmaxe");
}

// Esc (or a click outside) closes an untouched composer at once; with something typed it asks
// first, and "إلغاء" keeps the sheet and its text.
TEST_F(FeedPageTest, TheFullPagesTitleBarSignsATeacherInOrWritesAPost) {
  signOut();
  FeedPageOptions options;
  options.embedded = false;
  TeachersCommunityFeedPage page(options);
  page.resize(900, 1200);
  page.show();
  auto *signInAction = page.findChild<QPushButton *>(QStringLiteral("teacherSignInAction"));
  ASSERT_NE(signInAction, nullptr);
  EXPECT_EQ(signInAction->toolTip(), QStringLiteral(u"تسجيل دخول كمعلم"));
  EXPECT_EQ(page.findChild<QPushButton *>(QStringLiteral("writePostAction")), nullptr);

  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  QPushButton *write = nullptr;
  ASSERT_TRUE(eventually([&] {
    write = page.findChild<QPushButton *>(QStringLiteral("writePostAction"));
    return write != nullptr;
  }));
  EXPECT_EQ(write->toolTip(), QStringLiteral(u"كتابة منشور جديد"));
  EXPECT_EQ(page.findChild<QPushButton *>(QStringLiteral("teacherSignInAction")), nullptr);
  write->click();
  ASSERT_TRUE(eventually([&] { return page.window()->findChild<PostComposerSheet *>() != nullptr; }));
  BottomSheetOverlay::dismissTopmost(&page);
  ASSERT_TRUE(eventually([&] { return page.window()->findChild<PostComposerSheet *>() == nullptr; }));

  // The embedded feed leaves both to the shell's header.
  TeachersCommunityFeedPage embedded(FeedPageOptions{});
  EXPECT_EQ(embedded.findChild<QPushButton *>(QStringLiteral("writePostAction")), nullptr);
}

TEST_F(FeedPageTest, AReportTheStoreRefusesHidesThePostButIsNotThankedForAsReceived) {
  QWidget host;
  host.resize(900, 1200);
  host.show();
  CloudRules::restrictForTesting([](const RuleRequest &r) { return !r.path.startsWith(QLatin1String("reports/")); });
  const CommunityPost post =
      CommunityPost::fromJson(Json{{"teacherName", "Mona"}, {"text", "hi"}}, QStringLiteral("p9"));
  auto reported = post_actions::report(&host, post, QStringLiteral("Mona"));
  QPushButton *send = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (QWidget *w : QApplication::allWidgets())
      if (w->objectName() == QLatin1String("sendReport") && w->isVisible()) send = qobject_cast<QPushButton *>(w);
    return send != nullptr;
  }));
  send->click();
  ASSERT_TRUE(settles(reported));
  EXPECT_TRUE(runTask(std::move(reported)));
  EXPECT_TRUE(ReportService::isPostReported(QStringLiteral("p9")));
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_FALSE(SnackBar::lastShown()->text.contains(QStringLiteral(u"تم استلام بلاغك")));
}

TEST_F(FeedPageTest, EscInTheComposerAsksBeforeDroppingWhatWasTyped) {
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  QWidget host;
  host.resize(900, 1200);
  host.show();
  const auto openComposer = [] {
    PostComposerSheet *sheet = nullptr;
    eventually([&] {
      for (QWidget *w : QApplication::allWidgets())
        if (auto *found = qobject_cast<PostComposerSheet *>(w)) sheet = found;
      return sheet != nullptr;
    });
    return QPointer<PostComposerSheet>(sheet);
  };
  // The shown question's button of that name, once it shows.
  const auto questionButton = [](const QString &name) {
    QPushButton *button = nullptr;
    eventually([&] {
      for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) button = qobject_cast<QPushButton *>(w);
      return button != nullptr;
    });
    return button;
  };

  auto untouched = post_actions::compose(&host, false, {});
  QPointer<PostComposerSheet> sheet = openComposer();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(BottomSheetOverlay::dismissTopmost(&host));
  ASSERT_TRUE(settles(untouched));
  EXPECT_FALSE(runTask(std::move(untouched)));
  ASSERT_TRUE(eventually([&] { return sheet.isNull(); }));

  auto typed = post_actions::compose(&host, false, {});
  sheet = openComposer();
  ASSERT_TRUE(sheet);
  auto *text = sheet->findChild<QTextEdit *>(QStringLiteral("postText"));
  text->setPlainText(QStringLiteral("Revise unit 3 tonight"));
  EXPECT_TRUE(BottomSheetOverlay::dismissTopmost(&host));
  QPushButton *cancel = questionButton(QStringLiteral("cancelButton"));
  ASSERT_TRUE(cancel);
  cancel->click();
  ASSERT_TRUE(eventually([&] { return !cancel->isVisible(); }));
  EXPECT_FALSE(typed.isReady());
  ASSERT_TRUE(sheet && sheet->isVisible());
  EXPECT_EQ(text->toPlainText(), QStringLiteral("Revise unit 3 tonight"));

  // A second Esc while the first question is still being put away asks nothing more.
  QPushButton *confirm = nullptr;
  ASSERT_TRUE(eventually([&] {
    BottomSheetOverlay::dismissTopmost(&host);
    for (QWidget *w : QApplication::allWidgets())
      if (w->objectName() == QLatin1String("confirmButton") && w->isVisible()) confirm = qobject_cast<QPushButton *>(w);
    return confirm != nullptr;
  }));
  ASSERT_TRUE(confirm);
  confirm->click();
  ASSERT_TRUE(settles(typed));
  EXPECT_FALSE(runTask(std::move(typed)));
  ASSERT_TRUE(eventually([&] { return sheet.isNull(); }));
}

}  // namespace
