// Two teachers on one machine through the app's rules, on every backend: only the author edits
// or deletes a post, counters move one step, a comment is removed by its writer or the post's
// author, a block is the blocker's own, a notification is written in the actor's own name, and
// an account votes once per poll. A guest's anonymous account is refused what another account
// is refused.
#include <utility>

#include "community/community_post.h"
#include "community/post_store.h"
#include "community_fixture.h"
#include "services/interaction_notice_title.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/waits.h"

namespace {

class CommunityRulesTest : public CommunityTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    CommunityTest::SetUp();
    useBackend();
  }
  QString publishAs(const QString &uid, const QString &name, std::optional<Json> poll = std::nullopt) {
    PostDraft draft;
    draft.text = QStringLiteral("Exam tips");
    draft.poll = std::move(poll);
    return await(post_store::publish(draft, PostAuthor{uid, name, name, {}}));
  }
  DocumentReference postRef(const QString &id) {
    return Cloud::documents().doc(QStringLiteral("teachers_posts/") + id);
  }
  QString failure(QCoro::Task<> task) { return failureCode(std::move(task)); }
};

TEST_P(CommunityRulesTest, OnlyTheAuthorsAccountEditsOrDeletesAPost) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const QString id = publishAs(mona, QStringLiteral("Mona"));
  // Nobody publishes in another account's name.
  EXPECT_EQ(failureCode(post_store::publish(PostDraft{}, PostAuthor{QStringLiteral("someone"), "X", "X", {}})),
            denied());

  const QString sara =
      signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Mona"));  // same display name, another account
  PostDraft edit;
  edit.text = QStringLiteral("taken over");
  EXPECT_EQ(failureCode(post_store::edit(CommunityPost::fromJson(Json::object(), id), edit)), denied());
  EXPECT_EQ(failure(post_store::remove(id)), denied());
  for (const Json &forged : {Json{{"likes", 50}}, Json{{"commentsCount", -7}}, Json{{"likes", 1}, {"text", "x"}},
                             Json{{"authorUid", json::toStd(sara)}}})
    EXPECT_EQ(failure(postRef(id).update(forged)), denied()) << forged.dump();
  await(post_store::changeLikes(id, sara, true));
  signInAsGuest();
  EXPECT_EQ(failure(postRef(id).update(Json{{"text", "taken over"}})), denied()) << "a guest's account";
  EXPECT_EQ(failure(postRef(id).remove()), denied()) << "a guest's account";

  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  EXPECT_EQ(failure(postRef(id).update(Json{{"likes", 0}, {"text", "edited"}})),
            denied());  // counters stay the readers'
  await(post_store::edit(CommunityPost::fromJson(Json::object(), id), edit));
  const DocumentSnapshot stored = readAsOperator(QStringLiteral("teachers_posts/") + id);
  EXPECT_EQ(stored.data["text"], "taken over");
  EXPECT_EQ(stored.data["likes"], 1);
  await(post_store::remove(id));
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers_posts/") + id).exists);
}

TEST_P(CommunityRulesTest, CommentsAreRemovedByTheirWriterOrThePostsAuthor) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const QString id = publishAs(mona, QStringLiteral("Mona"));
  auto comment = [&](const QString &uid) {
    return Json{{"authorName", "طالب مجتهد"},
                {"text", "hi"},
                {"authorUid", uid.isEmpty() ? Json() : Json(json::toStd(uid))},
                {"postAuthorUid", json::toStd(mona)}};
  };
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  const QString byMona = [&] {
    EXPECT_EQ(failureCode(post_store::addComment(id, comment(mona))), denied());  // not in another's name
    return await(post_store::addComment(id, comment(sara)));
  }();
  const QString second = await(post_store::addComment(id, comment(sara)));
  signIn(QStringLiteral("huda@school.eg"), QStringLiteral("Huda"));
  EXPECT_EQ(failure(post_store::removeComment(id, byMona)), denied());
  signInAsGuest();
  EXPECT_EQ(failure(post_store::removeComment(id, byMona)), denied()) << "a guest's account";
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  await(post_store::removeComment(id, byMona));
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  await(post_store::removeComment(id, second));
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers_posts/") + id).data["commentsCount"], 0);
}

TEST_P(CommunityRulesTest, ABlockIsTheBlockersOwnAndHidesTheBlockedSide) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  runTask(TeacherModerationService::init());
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  runTask(TeacherModerationService::refreshListeners());
  BlockRequest request;
  request.target = CommunityUserRef{QStringLiteral("Mona"), QStringLiteral("teacher"), mona, {}, {}, {}};
  EXPECT_TRUE(runTask(TeacherModerationService::blockUser(request)));
  EXPECT_TRUE(TeacherModerationService::isUserBlockedByMe(
      {QStringLiteral("Mona"), QStringLiteral("teacher"), mona, {}, {}, {}}));
  request.target.uid = sara;  // oneself
  EXPECT_FALSE(runTask(TeacherModerationService::blockUser(request)));

  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  runTask(TeacherModerationService::refreshListeners());
  ASSERT_TRUE(
      eventually([&] { return TeacherModerationService::blockedByTeacherUidsNotifier().value().contains(sara); }));
  EXPECT_TRUE(runTask(TeacherModerationService::isMeBlockedByTeacher({}, {}, sara)));
  // Mona can neither lift nor forge Sara's block.
  const QString blockPath = QStringLiteral("teacher_blocks/") + sara + QStringLiteral("__uid_") + mona;
  EXPECT_EQ(failure(Cloud::documents().doc(blockPath).remove()), denied());
  EXPECT_EQ(
      failure(Cloud::documents().doc(QStringLiteral("teacher_blocks/x")).set(Json{{"teacherUid", json::toStd(sara)}})),
      denied());
  EXPECT_FALSE(runTask(TeacherModerationService::unblockUser(QStringLiteral("uid_") + sara)) &&
               !readAsOperator(blockPath).exists);
  signInAsGuest();
  EXPECT_EQ(failure(Cloud::documents().doc(blockPath).remove()), denied()) << "a guest's account";
  EXPECT_TRUE(readAsOperator(blockPath).exists);

  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  runTask(TeacherModerationService::refreshListeners());
  EXPECT_TRUE(runTask(TeacherModerationService::unblockUser(QStringLiteral("uid_") + mona)));
  EXPECT_FALSE(readAsOperator(blockPath).exists);
  EXPECT_TRUE(TeacherModerationService::myBlockedUsersNotifier().value().isEmpty());
}

TEST_P(CommunityRulesTest, InteractionNotificationsAreWrittenInTheActorsNameOnly) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const QString id = publishAs(mona, QStringLiteral("Mona"));
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  const InteractionNotice like{
      mona, id, QStringLiteral("Mona"), QStringLiteral("Mona"), QStringLiteral("like"), QStringLiteral("Exam tips"),
      {}};
  // A like notice follows the like, as the post's like button sends it.
  await(post_store::changeLikes(id, sara, true));
  runTask(TeacherModerationService::notifyTeacherInteraction(like));
  runTask(TeacherModerationService::notifyTeacherInteraction(like));  // the same liker tells once
  const QString likePath = QStringLiteral("teacher_notifications/like_") + id + QStringLiteral("__") + sara;
  EXPECT_EQ(readAsOperator(likePath).data["likesCount"], 1);
  EXPECT_EQ(readAsOperator(likePath).data["actorName"], "Sara");
  EXPECT_EQ(interaction_notice::title(readAsOperator(likePath).data), QStringLiteral(u"أُعجب Sara بمنشورك"));
  // A comment's notice tells of the stored comment.
  const Json saraComment{{"authorName", "Sara"},
                         {"text", "Great tip"},
                         {"authorUid", json::toStd(sara)},
                         {"postAuthorUid", json::toStd(mona)}};
  const QString commented = await(post_store::addComment(id, saraComment));
  runTask(TeacherModerationService::notifyTeacherInteraction(InteractionNotice{mona,
                                                                               id,
                                                                               QStringLiteral("Mona"),
                                                                               QStringLiteral("Mona"),
                                                                               QStringLiteral("comment"),
                                                                               {},
                                                                               QStringLiteral("  Great   tip "),
                                                                               commented}));
  EXPECT_EQ(readAsOperator(QStringLiteral("teacher_notifications/comment_") + commented).data["commentId"],
            json::toStd(commented));
  // Forged actors are refused.
  EXPECT_EQ(failureCode(Cloud::documents()
                            .collection(QStringLiteral("teacher_notifications"))
                            .add(Json{{"actorUid", json::toStd(mona)},
                                      {"isRead", false},
                                      {"recipientKeys", Json::array({"uid_x"})}})),
            denied());
  signInAsGuest();
  EXPECT_EQ(failureCode(Cloud::documents()
                            .collection(QStringLiteral("teacher_notifications"))
                            .add(Json{{"actorUid", json::toStd(mona)},
                                      {"isRead", false},
                                      {"recipientKeys", Json::array({"uid_x"})}})),
            denied())
      << "a guest's account";

  // A teacher who blocked the actor receives nothing more.
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  EXPECT_EQ(readAsOperator(likePath).data["actorUid"], json::toStd(sara));
  BlockRequest block;
  block.target = CommunityUserRef{QStringLiteral("Sara"), QStringLiteral("teacher"), sara, {}, {}, {}};
  ASSERT_TRUE(runTask(TeacherModerationService::blockUser(block)));
  const QString huda = signIn(QStringLiteral("huda@school.eg"), QStringLiteral("Huda"));
  await(post_store::changeLikes(id, huda, true));
  runTask(TeacherModerationService::notifyTeacherInteraction(like));
  EXPECT_EQ(
      readAsOperator(QStringLiteral("teacher_notifications/like_") + id + QStringLiteral("__") + huda).data["actorUid"],
      json::toStd(huda));
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  runTask(TeacherModerationService::refreshListeners());
  runTask(TeacherModerationService::notifyTeacherInteraction(
      InteractionNotice{mona,
                        id,
                        QStringLiteral("Mona"),
                        QStringLiteral("Mona"),
                        QStringLiteral("comment"),
                        {},
                        QStringLiteral("again"),
                        await(post_store::addComment(id, saraComment))}));
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const Query inbox = Cloud::documents()
                          .collection(QStringLiteral("teacher_notifications"))
                          .where("recipientKeys", WhereOp::arrayContains, json::toStd(QStringLiteral("uid_") + mona));
  QStringList bodies;
  for (const DocumentSnapshot &d : await(inbox.get()).docs)
    if (d.data["type"] == "comment") bodies << json::string(d.data, "text");
  EXPECT_EQ(bodies, QStringList{QStringLiteral("Great tip")});
}

TEST_P(CommunityRulesTest, AnAccountVotesOncePerPollInTheStore) {
  const Json poll{{"question", "Hardest unit?"},
                  {"options", Json::array({Json{{"text", "1"}, {"votes", 0}}, Json{{"text", "2"}, {"votes", 0}}})},
                  {"totalVotes", 0}};
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const QString id = publishAs(mona, QStringLiteral("Mona"), poll);
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  runTask(PollService::castVote(id, 1, poll));
  EXPECT_EQ(PollService::userVotesNotifier().value().value(id), 1);
  // The device forgets, the account does not: a second vote changes no count.
  PollService::resetForTesting();
  runTask(PollService::castVote(id, 0, poll));
  signIn(QStringLiteral("huda@school.eg"), QStringLiteral("Huda"));
  runTask(PollService::castVote(id, 1, poll));
  const Json stored = readAsOperator(QStringLiteral("teachers_posts/") + id).data["poll"];
  EXPECT_EQ(stored["totalVotes"], 2);
  EXPECT_EQ(stored["options"][0]["votes"], 0);
  EXPECT_EQ(stored["options"][1]["votes"], 2);
  EXPECT_EQ(stored["question"], "Hardest unit?");
}

ON_EVERY_CLOUD_BACKEND(CommunityRulesTest);

}  // namespace
