// What the feed keeps on the device: unreadable parts kept aside, saved copies newest first,
// the cache's cap, reports hidden at once, passcode posts that keep no code and their content apart, and the keys
// of unlocked posts.
#include "platform/cloud/cloud_rules.h"
#include "community/community_post.h"
#include <QWidget>

#include "community/post_media_helper.h"
#include <QRegularExpression>
#include "platform/cloud/password_hash.h"
#include "community_screens/post_actions.h"
#include "community_fixture.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "community/community_preference_keys.h"
#include "support/waits.h"

namespace {

TEST_F(CommunityTest, UnreadableStoredPartsAreKeptAsideAndStartEmpty) {
  Preferences::setString(QStringLiteral("cached_teachers_feed_posts_v1"),
                         QStringLiteral("[{\"id\":\"a\"}, 5, {\"id\":\"b\"}]"));
  runTask(FeedCacheService::init());
  EXPECT_EQ(FeedCacheService::cachedPosts().size(), 2);  // the bad entry is skipped

  const struct {
    const char *key;
    QString stored;
  } cases[] = {{"cached_teachers_feed_posts_v1", QStringLiteral("{broken")},
               {"saved_teachers_posts_json", QStringLiteral("[1,2]")},
               {"reported_post_ids_v1", QStringLiteral("not a list")}};
  for (const auto &c : cases) Preferences::setString(QString::fromLatin1(c.key), c.stored);
  FeedCacheService::resetForTesting();
  ReportService::resetForTesting();
  runTask(FeedCacheService::init());
  runTask(ReportService::init());
  EXPECT_TRUE(runTask(SavedPostsService::getSavedPosts()).isEmpty());
  EXPECT_TRUE(FeedCacheService::cachedPosts().isEmpty());
  EXPECT_TRUE(ReportService::reportedPostIds().isEmpty());
  for (const auto &c : cases) {
    const QString key = QString::fromLatin1(c.key);
    EXPECT_EQ(Preferences::getString(preference_aside::asideKey(key)), c.stored) << c.key;
    EXPECT_FALSE(Preferences::containsKey(key)) << c.key;
  }
}

TEST_F(CommunityTest, SavedPostsToggleAndListNewestFirst) {
  runTask(SavedPostsService::init());
  for (const char *id : {"A", "B", "C"})
    EXPECT_TRUE(runTask(SavedPostsService::toggleSave(QString::fromLatin1(id), Json{{"text", id}})));
  EXPECT_FALSE(runTask(SavedPostsService::toggleSave(QStringLiteral("B"), Json::object())));
  QStringList order;
  for (const Json &p : runTask(SavedPostsService::getSavedPosts())) order << json::string(p, "docId");
  EXPECT_EQ(order, (QStringList{"C", "A"}));
}

TEST_F(CommunityTest, TheFeedCacheKeepsTheSixtyNewest) {
  for (int i = 0; i < 61; ++i) FeedCacheService::upsertPost(Json{{"id", i}, {"text", "p"}});
  ASSERT_EQ(FeedCacheService::cachedPosts().size(), 60);
  EXPECT_EQ(FeedCacheService::cachedPosts().front()["id"], 60);
  FeedCacheService::upsertPost(Json{{"id", 30}, {"text", "edited"}});
  EXPECT_EQ(FeedCacheService::cachedPosts().size(), 60);
  FeedCacheService::removePost(QStringLiteral("60"));
  EXPECT_EQ(FeedCacheService::cachedPosts().front()["id"], 59);
}

TEST_F(CommunityTest, AReportHidesThePostEvenWithoutTheStore) {
  signOut();
  // The store refuses the report: the post is hidden all the same, and the caller is told it
  // was not sent (so nobody is thanked for a report the reviewers never get).
  CloudRules::restrictForTesting([](const RuleRequest &r) { return !r.path.startsWith(QLatin1String("reports/")); });
  EXPECT_EQ(runTask(ReportService::reportPost(QStringLiteral("p1"), "Karim", "text", "reason", " ")),
            ReportOutcome::hiddenOnly);
  CloudRules::restrictForTesting({});
  EXPECT_EQ(
      runTask(ReportService::reportComment(QStringLiteral("c1"), QStringLiteral("p2"), "Karim", "text", "reason", " ")),
      ReportOutcome::sent);
  EXPECT_TRUE(ReportService::isCommentReported(QStringLiteral("c1")));
  EXPECT_TRUE(ReportService::isPostReported(QStringLiteral("p1")));
  ReportService::unhidePost(QStringLiteral("p1"));
  EXPECT_FALSE(ReportService::isPostReported(QStringLiteral("p1")));
  ReportService::resetForTesting();
  runTask(ReportService::init());
  EXPECT_TRUE(ReportService::isPostReported(QStringLiteral("p1")));  // hidden again after a restart
}

TEST_F(CommunityTest, TwoAccountsOnOneComputerKeepTheirOwnVotesLikesAndReports) {
  const Json poll{{"options", Json::array({Json{{"text", "1"}, {"votes", 0}}, Json{{"text", "2"}, {"votes", 0}}})}};
  const Json post{{"teacherName", "Karim"}, {"teacherKey", "karim"}};
  QWidget screen;
  const auto vote = [] { return PollService::userVotesNotifier().value().value(QStringLiteral("p1"), -1); };
  const auto state = [&] {
    return std::tuple{vote(), ReportService::isPostReported(QStringLiteral("p2")),
                      post_actions::likedPostIds().contains(QStringLiteral("p3"))};
  };
  runTask(PollService::init());
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  runTask(PollService::castVote(QStringLiteral("p1"), 1, poll));
  runTask(ReportService::reportPost(QStringLiteral("p2"), "Karim", "text", "reason", ""));
  runTask(post_actions::toggleLike(&screen, CommunityPost::fromJson(post, QStringLiteral("p3")), true, {}));
  EXPECT_EQ(state(), std::tuple(1, true, true));

  // Another account on the same computer starts with nothing of Mona's and votes itself.
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  ASSERT_TRUE(eventually([&] { return vote() == -1; }));
  EXPECT_EQ(state(), std::tuple(-1, false, false));
  runTask(PollService::castVote(QStringLiteral("p1"), 0, poll));
  EXPECT_EQ(vote(), 0);

  // Nobody signed in keeps the device's own state; each account finds its own again, also
  // after a restart.
  signOut();
  ASSERT_TRUE(eventually([&] { return vote() == -1; }));
  EXPECT_EQ(state(), std::tuple(-1, false, false));
  // A guest who votes is asked to sign in first, and nothing is kept as voted.
  EXPECT_TRUE(refusalOf(PollService::castVote(QStringLiteral("p1"), 0, poll)).contains(QStringLiteral(u"سجّل الدخول")));
  EXPECT_FALSE(Cloud::auth().currentUser());
  EXPECT_EQ(DeviceStateScope::key(QStringLiteral("k")), QStringLiteral("k"));
  EXPECT_EQ(vote(), -1);
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  ASSERT_TRUE(eventually([&] { return vote() == 1; }));
  PollService::resetForTesting();
  ReportService::resetForTesting();
  runTask(PollService::init());
  EXPECT_EQ(state(), std::tuple(1, true, true));
}

TEST_F(CommunityTest, APasscodePostKeepsNoCodeAndItsContentApartUnderTheCodesKey) {
  PostDraft draft;
  draft.text = QStringLiteral("For my groups");
  draft.passcode = QStringLiteral("  Sec3A ");
  draft.images = {QStringLiteral("http://a/1.jpg")};
  draft.noteTitle = QStringLiteral("Unit 3 notes");
  draft.poll =
      Json{{"question", "Ready?"}, {"options", Json::array({Json{{"text", "yes"}, {"votes", 0}}})}, {"totalVotes", 0}};
  const Json shown = community_post::newPostFields(draft, PostAuthor{"u", "k", "n", {}});
  // The post says only that it has a code: nothing of the code, nothing it guards.
  EXPECT_TRUE(shown["passcode"].is_null());
  EXPECT_EQ(shown["passcodeSealed"], true);
  EXPECT_FALSE(json::dumpText(shown).contains(QStringLiteral("Sec3A"), Qt::CaseInsensitive));
  for (const char *guarded : {"For my groups", "http://a/1.jpg", "Unit 3 notes", "Ready?", "yes"})
    EXPECT_FALSE(json::dumpText(shown).contains(QString::fromLatin1(guarded))) << guarded;
  EXPECT_EQ(shown["poll"]["options"].size(), 1u) << "the poll's counts stay on the post";
  const Json locked = community_post::lockedFields(draft);
  EXPECT_EQ(locked["text"], "For my groups");
  EXPECT_EQ(locked["poll"]["options"][0]["text"], "yes");

  // The key folds the code as typing does (trimmed, any case), and differs per post and code.
  const QString key = community_post::lockedKey(QStringLiteral("p1"), draft.passcode);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + community_post::lockedKeyPattern() + QStringLiteral("$"))
                  .match(key)
                  .hasMatch())
      << key.toStdString();
  EXPECT_EQ(community_post::lockedKey(QStringLiteral("p1"), QStringLiteral("sec3a")), key);
  EXPECT_NE(community_post::lockedKey(QStringLiteral("p2"), QStringLiteral("sec3a")), key);
  EXPECT_NE(community_post::lockedKey(QStringLiteral("p1"), QStringLiteral("sec 3a")), key);

  // The post as read, with its part merged: the content, and the poll's texts beside the counts.
  Json counted = shown;
  counted["poll"]["options"][0]["votes"] = 4;
  counted["poll"]["totalVotes"] = 4;
  const CommunityPost opened = CommunityPost::fromJson(counted, QStringLiteral("p1")).withLockedContent(locked, key);
  EXPECT_TRUE(opened.hasLockedContent());
  EXPECT_EQ(opened.text, QStringLiteral("For my groups"));
  EXPECT_EQ(opened.images, QStringList{QStringLiteral("http://a/1.jpg")});
  ASSERT_TRUE(opened.poll);
  EXPECT_EQ(opened.poll->question, QStringLiteral("Ready?"));
  EXPECT_EQ(opened.poll->options.value(0).text, QStringLiteral("yes"));
  EXPECT_EQ(opened.poll->options.value(0).votes, 4);

  draft.passcode = QStringLiteral("   ");
  EXPECT_FALSE(community_post::newPostFields(draft, {}).contains("passcodeSealed"));
}

TEST_F(CommunityTest, AnOlderPostsStoredHashStillOpensAndUnlockedKeysOutliveARestart) {
  const password_hash::Hashed h = password_hash::hash(QStringLiteral("sec3a"));
  const QString stored = QStringLiteral("pbkdf2$%1$%2$%3")
                             .arg(h.iterations)
                             .arg(QString::fromLatin1(h.saltHex), QString::fromLatin1(h.hashHex));
  const struct {
    const char *typed;
    bool unlocks;
  } cases[] = {{"sec3a", true}, {" SEC3A  ", true}, {"sec3", false}, {"", false}, {"sec 3a", false}};
  for (const auto &c : cases)
    EXPECT_EQ(community_post::passcodeMatches(QString::fromLatin1(c.typed), stored), c.unlocks) << c.typed;
  EXPECT_TRUE(community_post::passcodeMatches(QStringLiteral("Plain"), QStringLiteral("plain")))
      << "the oldest posts kept the code itself";
  EXPECT_FALSE(PasscodePostService::verifyAndUnlock(QStringLiteral("p1"), QStringLiteral("x"), stored));
  EXPECT_TRUE(PasscodePostService::verifyAndUnlock(QStringLiteral("p1"), QStringLiteral("SEC3A"), stored));
  EXPECT_TRUE(PasscodePostService::isUnlocked(QStringLiteral("p1")));

  PasscodePostService::rememberKey(QStringLiteral("p2"), QStringLiteral("pc_abc"));
  PasscodePostService::resetForTesting();
  runTask(PasscodePostService::init());
  EXPECT_TRUE(PasscodePostService::isUnlocked(QStringLiteral("p1")));
  EXPECT_TRUE(PasscodePostService::isUnlocked(QStringLiteral("p2")));
  EXPECT_EQ(PasscodePostService::unlockedKey(QStringLiteral("p2")), QStringLiteral("pc_abc"));
  PasscodePostService::forget(QStringLiteral("p2"));
  EXPECT_FALSE(PasscodePostService::isUnlocked(QStringLiteral("p2")));
  EXPECT_TRUE(PasscodePostService::unlockedKey(QStringLiteral("p2")).isEmpty());
}

TEST_F(CommunityTest, APostsImagesAreReadOnceEachInOrder) {
  EXPECT_EQ(
      PostMediaHelper::extractImageUrls(
          Json{{"imageUrls", Json::array({"http://a/1.jpg", " http://a/1.jpg ", ""})}, {"imageUrl", "http://a/2.jpg"}}),
      QStringList{QStringLiteral("http://a/1.jpg")});
  EXPECT_EQ(PostMediaHelper::extractImageUrls(Json{{"imageUrl", " http://a/2.jpg "}}),
            QStringList{QStringLiteral("http://a/2.jpg")});
  EXPECT_TRUE(PostMediaHelper::extractImageUrls(Json{{"imageUrls", "x"}}).isEmpty());
  EXPECT_FALSE(PostMediaHelper::tryDecodeDataUri(QStringLiteral("http://a/1.jpg")));
  EXPECT_FALSE(PostMediaHelper::tryDecodeDataUri(QStringLiteral("data:image/jpeg;base64,@@@")));
  EXPECT_EQ(*PostMediaHelper::tryDecodeDataUri(QStringLiteral("data:image/jpeg;base64,aGk=")), QByteArray("hi"));
  PostDraft draft;
  draft.images = {QStringLiteral("data:image/jpeg;base64,aGk="), QStringLiteral("http://a/1.jpg")};
  EXPECT_TRUE(community_post::newPostFields(draft, {})["imageUrl"].is_null());
}

}  // namespace

namespace {
// A vote record of another kind fails the load of the votes; what this session already shows
// stays, so a card that showed its results does not offer its options again.
TEST_F(CommunityTest, AFailedLoadOfTheVotesKeepsTheVotesShown) {
  const Json poll{{"options", Json::array({Json{{"text", "1"}, {"votes", 0}}, Json{{"text", "2"}, {"votes", 0}}})}};
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  PollService::resetForTesting();
  runTask(PollService::castVote(QStringLiteral("p1"), 1, poll));
  Preferences::setString(community_preferences::pollVote.storedKey(QStringLiteral("p9")), QStringLiteral("x"));
  runTask(PollService::init());
  EXPECT_EQ(PollService::userVotesNotifier().value().value(QStringLiteral("p1"), -1), 1);
}
}  // namespace
