// A client that bypasses the app, against the community's documents, on every backend:
// counters without their marks, poll counts moved past the one vote, removal fields pointed at
// their writer, posts in another teacher's name, blocks and flags of one's own keys or
// rewritten by the blocked side, and notices forged, read or rewritten by others. Every
// attempt (by another account, a guest's anonymous account or nobody) must be refused, and
// the owners' own paths still work.
#include "community/community_access_rules.h"
#include "community/community_post.h"
#include "community/post_store.h"
#include "community/feed_local_state.h"
#include "platform/cloud/password_hash.h"
#include "community_fixture.h"
#include "services/interaction_notice_title.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/timestamp.h"
#include "platform/cloud/write_batch.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/rule_attack_table.h"
#include "support/verified_address.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_name_claims.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_profile/teacher_testimonial.h"

namespace {

template <typename T>
QCoro::Task<> discard(QCoro::Task<T> task) {
  co_await std::move(task);
}

// count emoji, each one code point of two UTF-16 units.
QString emoji(qsizetype count) {
  QString text;
  for (qsizetype i = 0; i < count; ++i) text += QString::fromUcs4(U"\U0001F600", 1);
  return text;
}

PostDraft draft(const QString &text) {
  PostDraft d;
  d.text = text;
  return d;
}

class CommunityAttacksTest : public CommunityTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    CommunityTest::SetUp();
    useBackend();
    mona_ = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
    runTask(teacher_name_claims::claimNames(mona_, {QStringLiteral("Mona")}));
    PostDraft draft;
    draft.text = QStringLiteral("Exam tips");
    draft.poll = Json{{"question", "Hardest unit?"},
                      {"options", Json::array({Json{{"text", "1"}, {"votes", 0}}, Json{{"text", "2"}, {"votes", 0}}})},
                      {"totalVotes", 0}};
    post_ = await(
        post_store::publish(draft, PostAuthor{mona_, TeachersKey(QStringLiteral("Mona")), QStringLiteral("Mona"), {}}));
    sara_ = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
    huda_ = signIn(QStringLiteral("huda@school.eg"), QStringLiteral("Huda"));
  }
  static QString TeachersKey(const QString &name) { return teacher_name_claims::nameClaimId(name); }
  // The actors of the attack tables: "owner" (Mona), another teacher by name, "unverified" (a
  // teacher whose address was never verified), "student" (a verified account of no teacher), a
  // guest's "anonymous" account and "signed out".
  void actAs(const QString &who) {
    if (who == QLatin1String("signed out")) return signOut();
    if (who == QLatin1String("anonymous")) return signInAsGuest();
    if (who == QLatin1String("unverified")) {
      signIn(QStringLiteral("nada@school.eg"), QStringLiteral("Nada"), Made::unverifiedTeacher);
      return;
    }
    if (who == QLatin1String("student")) {
      signIn(QStringLiteral("salma@school.eg"), QStringLiteral("Salma"), Made::notATeacher);
      return;
    }
    const QString name = who == QLatin1String("owner") ? QStringLiteral("Mona") : who;
    signIn(name.toLower() + QStringLiteral("@school.eg"), name);
  }
  DocumentReference doc(const QString &path) { return Cloud::documents().doc(path); }
  QString postPath() const { return QStringLiteral("teachers_posts/") + post_; }
  QString commentPath(const QString &id) const { return postPath() + QStringLiteral("/comments/") + id; }
  Json comment(const QString &uid, const QString &postAuthor) {
    return Json{{"authorName", "طالب مجتهد"},
                {"text", "hi"},
                {"authorUid", json::toStd(uid)},
                {"postAuthorUid", json::toStd(postAuthor)}};
  }
  // A batch of writes, committed as one.
  QCoro::Task<> batch(const std::function<void(WriteBatch &)> &fill) {
    WriteBatch writes = Cloud::documents().batch();
    fill(writes);
    return writes.commit();
  }
  // A comment under id, stored with its count's step as the app stores one.
  QCoro::Task<> addCounted(const QString &id, const Json &fields) {
    return batch([&](WriteBatch &b) {
      b.set(doc(commentPath(id)), fields)
          .update(doc(postPath()),
                  Json{{"commentsCount", FieldValue::increment(1)}, {"lastCommentId", json::toStd(id)}});
    });
  }
  std::function<QCoro::Task<>()> update(const QString &path, const Json &fields) {
    return [this, path, fields] { return doc(path).update(fields); };
  }
  std::function<QCoro::Task<>()> set(const QString &path, const Json &fields) {
    return [this, path, fields] { return doc(path).set(fields); };
  }
  std::function<QCoro::Task<>()> remove(const QString &path) {
    return [this, path] { return doc(path).remove(); };
  }
  // A vote of the acting account for option, sent with these counts of the two options and
  // this total.
  std::function<QCoro::Task<>()> vote(int option, int first, int second, int total) {
    return [=, this] {
      const QString uid = Cloud::auth().currentUser()->uid;
      const Json options = Json::array({Json{{"text", "1"}, {"votes", first}}, Json{{"text", "2"}, {"votes", second}}});
      return batch([&](WriteBatch &b) {
        b.set(doc(postPath() + QStringLiteral("/poll_votes/") + uid),
              Json{{"voterUid", json::toStd(uid)}, {"option", option}})
            .update(doc(postPath()),
                    Json{{"poll.options", options}, {"poll.totalVotes", total}, {"lastPollVoter", json::toStd(uid)}});
      });
    };
  }
  // The acting account's uid, read when the attempt runs (a guest's anonymous one is new).
  static QString me() { return Cloud::auth().currentUser() ? Cloud::auth().currentUser()->uid : QString(); }
  static Json pollOf(int first, int second, int total) {
    return Json{
        {"question", "Hardest unit?"},
        {"options", Json::array({Json{{"text", "1"}, {"votes", first}}, Json{{"text", "2"}, {"votes", second}}})},
        {"totalVotes", total}};
  }
  // A notice as a client could write it, of this type, by actor, about postId (under
  // teacherKey), addressed to recipients.
  static Json noticeOf(const char *type, const QString &actor, const QString &postId, const QStringList &recipients,
                       const QString &teacherKey) {
    Json n{{"type", type},
           {"recipientKeys", json::fromStringList(recipients)},
           {"actorUid", json::toStd(actor)},
           {"actorKey", json::toStd(QStringLiteral("uid_") + actor)},
           {"isRead", false},
           {"postId", json::toStd(postId)},
           {"teacherKey", json::toStd(teacherKey)}};
    if (QByteArray(type).endsWith("like")) n["likesCount"] = 1;
    return n;
  }
  // A comment by uid (none: nobody signed in) with one more field.
  Json withField(const QString &uid, const char *field, const Json &value) {
    Json fields = comment(uid, mona_);
    if (uid.isEmpty()) fields["authorUid"] = nullptr;
    fields[field] = value;
    return fields;
  }
  // The notice of a comment of the acting account's (stored first, as the sheet stores one) as
  // the app writes it, with its text and the step of the writer's mark in one batch; over
  // changes the notice's fields, and stepMark false leaves the mark out.
  QCoro::Task<> commentAndTell(QString text, Json over, bool stepMark) {
    const QString uid = me();
    Json fields = comment(uid, mona_);
    if (uid.isEmpty()) fields["authorUid"] = nullptr;
    const QString commentId = co_await post_store::addComment(post_, fields);
    const QString id = QStringLiteral("comment_") + commentId;
    Json notice =
        noticeOf("comment", uid, post_, {QStringLiteral("uid_") + mona_}, TeachersKey(QStringLiteral("Mona")));
    notice.update(storeDated(commentId, text));
    notice.update(over);
    WriteBatch writes = Cloud::documents().batch();
    writes.set(doc(QStringLiteral("teacher_notifications/") + id), notice);
    if (stepMark)
      writes.set(doc(TeacherModerationService::noticeMarkPath(uid, mona_, QStringLiteral("comment"))), markStep(id));
    co_await writes.commit();
  }
  // Outside the coroutine: g++ 12 miscompiles braced initialisers inside one.
  Json storeDated(const QString &commentId, const QString &text) const {
    return Json{{"recipientUid", json::toStd(mona_)},
                {"commentId", json::toStd(commentId)},
                {"text", json::toStd(text)},
                {"createdAt", FieldValue::serverTimestamp()},
                {"updatedAt", FieldValue::serverTimestamp()}};
  }
  static Json markStep(const QString &noticeId) {
    return Json{{"count", 1}, {"since", FieldValue::serverTimestamp()}, {"lastNotice", json::toStd(noticeId)}};
  }
  QString mona_, sara_, huda_, post_;
};

TEST_P(CommunityAttacksTest, CountersMoveOnlyWithTheirMarks) {
  actAs(QStringLiteral("Sara"));
  await(post_store::changeLikes(post_, sara_, true));
  const QString comment = await(post_store::addComment(post_, this->comment(sara_, mona_)));
  actAs(QStringLiteral("Huda"));
  const QString hudaComment = await(post_store::addComment(post_, this->comment(huda_, mona_)));
  const QString hudaSecond = await(post_store::addComment(post_, this->comment(huda_, mona_)));
  // A comment as the store takes it (dated by the store), written without the count's step.
  Json uncounted = this->comment(huda_, mona_);
  uncounted["createdAt"] = FieldValue::serverTimestamp();
  const QString saraLike = postPath() + QStringLiteral("/likes/") + sara_;
  const QString hudaLike = postPath() + QStringLiteral("/likes/") + huda_;
  const auto likes = [](int by) { return Json{{"likes", FieldValue::increment(by)}}; };
  const std::vector<RuleAttack> attacks{
      {"Huda", "update", postPath(), update(postPath(), likes(1))},
      {"Huda", "update", postPath(), update(postPath(), likes(-1))},
      {"Sara", "create", saraLike,
       [=, this] {
         return batch([&](WriteBatch &b) { b.set(doc(saraLike), Json::object()).update(doc(postPath()), likes(1)); });
       }},
      {"Huda", "create", hudaLike,
       [=, this] {
         return batch([&](WriteBatch &b) { b.set(doc(hudaLike), Json::object()).update(doc(postPath()), likes(2)); });
       }},
      {"Huda", "create", saraLike + "(another's mark)",
       [=, this] {
         return batch([&](WriteBatch &b) {
           b.remove(doc(saraLike)).set(doc(hudaLike), Json::object()).update(doc(postPath()), likes(1));
         });
       }},
      {"Huda", "create", hudaLike, set(hudaLike, Json::object())},
      {"Huda", "remove", saraLike,
       [=, this] { return batch([&](WriteBatch &b) { b.remove(doc(saraLike)).update(doc(postPath()), likes(-1)); }); }},
      {"signed out", "update", postPath(), update(postPath(), likes(1))},
      {"Huda", "update", postPath(),
       update(postPath(), Json{{"commentsCount", FieldValue::increment(1)}, {"lastCommentId", json::toStd(comment)}})},
      {"Huda", "update", postPath(),
       update(postPath(), Json{{"commentsCount", FieldValue::increment(1)}, {"lastCommentId", "nothing"}})},
      {"Huda", "update", postPath(),
       [=, this] {
         return batch([&](WriteBatch &b) {
           b.set(doc(commentPath(QStringLiteral("c9"))), this->comment(huda_, mona_))
               .update(doc(postPath()), Json{{"commentsCount", FieldValue::increment(2)}, {"lastCommentId", "c9"}});
         });
       }},
      {"signed out", "update", postPath(),
       update(postPath(),
              Json{{"commentsCount", FieldValue::increment(-1)}, {"lastRemovedCommentId", json::toStd(comment)}})},
      {"Huda", "update", postPath(), update(postPath(), Json{{"poll.totalVotes", 40}, {"lastPollVoter", "v1"}})},
      {"owner", "update", postPath(), update(postPath(), Json{{"likes", 100}, {"text", "edited"}})},
      {"anonymous", "update", postPath(), update(postPath(), likes(1))},
      {"anonymous", "remove", saraLike,
       [=, this] { return batch([&](WriteBatch &b) { b.remove(doc(saraLike)).update(doc(postPath()), likes(-1)); }); }},
      // A new vote record with counts that are not its one vote.
      {"Huda", "vote", postPath(), vote(0, 0, 1, 1)},
      {"Huda", "vote", postPath(), vote(0, 5, 0, 5)},
      {"Huda", "vote", postPath(), vote(0, 1, 7, 1)},
      {"Huda", "vote", postPath(), vote(0, 1, 0, 0)},
      {"anonymous", "vote", postPath(), vote(1, 0, 9, 9)},
      {"anonymous", "vote", postPath(), vote(1, 1, 0, 1)},
      {"anonymous", "create", postPath() + "/poll_votes/<Huda>",
       [=, this] {
         return doc(postPath() + "/poll_votes/" + huda_).set(Json{{"voterUid", json::toStd(huda_)}, {"option", 0}});
       }},
      // What another account voted.
      {"Sara", "get", postPath() + "/poll_votes/<Huda>",
       [=, this] { return discard(doc(postPath() + "/poll_votes/" + huda_).get()); }},
      {"signed out", "get", postPath() + "/poll_votes/<Huda>",
       [=, this] { return discard(doc(postPath() + "/poll_votes/" + huda_).get()); }},
      // Likes are a signed-up account's: a guest's anonymous account likes nothing, even with its own mark.
      {"anonymous", "create", postPath() + "/likes/<guest>",
       [=, this] {
         return batch([&](WriteBatch &b) {
           b.set(doc(postPath() + "/likes/" + me()), Json::object()).update(doc(postPath()), likes(1));
         });
       }},
      // A poll published with its votes already counted, and the author moving the counts.
      {"Huda", "create", "teachers_posts/<prefilled poll>",
       [=, this] {
         PostDraft prefilled = draft(QStringLiteral("Vote"));
         prefilled.poll = pollOf(500, 0, 500);
         return discard(post_store::publish(
             prefilled, PostAuthor{huda_, TeachersKey(QStringLiteral("Huda")), QStringLiteral("Huda"), {}}));
       }},
      {"owner", "update", postPath() + " (poll total)", update(postPath(), Json{{"poll.totalVotes", 40}})},
      {"owner", "update", postPath() + " (poll counts)",
       update(postPath(), Json{{"poll", pollOf(30, 0, 30)}, {"text", "edited"}})},
      // A comment stored or removed without its count's step: removed alone and written again
      // with the step, the count would grow by one a round; written alone and removed with
      // the step, it would shrink.
      {"Huda", "remove", commentPath(hudaComment) + " (count kept)", remove(commentPath(hudaComment))},
      {"Huda", "create", commentPath("uncounted"), set(commentPath(QStringLiteral("uncounted")), uncounted)},
      // Two comments with one step, and two removed with one.
      {"Huda", "create", commentPath("twin"),
       [=, this] {
         return batch([&](WriteBatch &b) {
           b.set(doc(commentPath(QStringLiteral("twin"))), uncounted)
               .set(doc(commentPath(QStringLiteral("twin2"))), uncounted)
               .update(doc(postPath()), Json{{"commentsCount", FieldValue::increment(1)}, {"lastCommentId", "twin"}});
         });
       }},
      {"Huda", "remove", commentPath(hudaComment) + " and another with one step",
       [=, this] {
         return batch([&](WriteBatch &b) {
           b.remove(doc(commentPath(hudaComment)))
               .remove(doc(commentPath(hudaSecond)))
               .update(doc(postPath()), Json{{"commentsCount", FieldValue::increment(-1)},
                                             {"lastRemovedCommentId", json::toStd(hudaComment)}});
         });
       }},
      {"signed out", "create", commentPath("uncounted"),
       [=, this] {
         Json guest = uncounted;
         guest["authorUid"] = nullptr;
         return doc(commentPath(QStringLiteral("uncounted"))).set(guest);
       }},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // The owners' paths: an unlike, a comment removed, a vote counted once.
  actAs(QStringLiteral("Sara"));
  await(post_store::changeLikes(post_, sara_, false));
  await(post_store::removeComment(post_, comment));
  runTask(PollService::castVote(post_, 1, readAsOperator(postPath()).data["poll"]));
  actAs(QStringLiteral("Huda"));
  await(post_store::removeComment(post_, hudaComment));
  await(post_store::removeComment(post_, hudaSecond));
  EXPECT_FALSE(readAsOperator(commentPath(hudaComment)).exists);
  // A vote takes an account of the voter's own: a guest is asked to sign in, and neither its
  // anonymous account nor a fresh one after it moves a count.
  actAs(QStringLiteral("signed out"));
  EXPECT_FALSE(refusalOf(PollService::castVote(post_, 0, readAsOperator(postPath()).data["poll"])).isEmpty());
  for (int guest = 0; guest < 3; ++guest) {
    actAs(QStringLiteral("anonymous"));
    const QString own = Cloud::auth().currentUser()->uid;
    WriteBatch vote = Cloud::documents().batch();
    Json poll = readAsOperator(postPath()).data["poll"];
    poll["options"][0]["votes"] = poll["options"][0]["votes"].get<int>() + 1;
    poll["totalVotes"] = poll["totalVotes"].get<int>() + 1;
    vote.set(doc(postPath() + "/poll_votes/" + own), Json{{"voterUid", json::toStd(own)}, {"option", 0}});
    vote.update(doc(postPath()), Json{{"poll", poll}, {"lastPollVoter", json::toStd(own)}});
    EXPECT_EQ(failureCode(vote.commit()), QStringLiteral("permission-denied")) << "guest " << guest;
  }
  const Json stored = readAsOperator(postPath()).data;
  EXPECT_EQ(stored["likes"], 0);
  EXPECT_EQ(stored["commentsCount"], 0);
  EXPECT_EQ(stored["poll"]["totalVotes"], 1);
  EXPECT_EQ(stored["poll"]["options"][0]["votes"], 0);
  EXPECT_EQ(stored["poll"]["options"][1]["votes"], 1);
  EXPECT_FALSE(readAsOperator(saraLike).exists);

  // The author edits the post from the poll as first read: the votes cast since stay counted.
  // A fresh poll (no votes) may take the old one's place.
  actAs(QStringLiteral("owner"));
  PostDraft edit = draft(QStringLiteral("Exam tips, edited"));
  edit.poll = pollOf(0, 0, 0);
  await(post_store::edit(CommunityPost::fromJson(Json::object(), post_), edit, edit.poll));
  EXPECT_EQ(readAsOperator(postPath()).data["text"], "Exam tips, edited");
  EXPECT_EQ(readAsOperator(postPath()).data["poll"]["totalVotes"], 1);
  Json fresh = pollOf(0, 0, 0);
  fresh["question"] = "Easiest unit?";
  fresh["options"][1].erase("votes");
  edit.poll = fresh;
  await(post_store::edit(CommunityPost::fromJson(Json::object(), post_), edit, pollOf(0, 0, 0)));
  EXPECT_EQ(readAsOperator(postPath()).data["poll"]["question"], "Easiest unit?");
}

TEST_P(CommunityAttacksTest, OwnershipFieldsDecideNothingTheWriterSets) {
  actAs(QStringLiteral("Sara"));
  // A comment whose removal field points at its writer: the post's owner still removes it.
  const QString pointed = await(post_store::addComment(post_, comment(sara_, sara_)));
  BlockRequest block;
  block.target = CommunityUserRef{QStringLiteral("Huda"), QStringLiteral("teacher"), huda_, {}, {}, {}};
  ASSERT_TRUE(runTask(TeacherModerationService::blockUser(block)));
  const QString blockPath = QStringLiteral("teacher_blocks/") + sara_ + QStringLiteral("__uid_") + huda_;
  const QString flagPath = QStringLiteral("moderation_flags/uid_") + huda_;
  ASSERT_TRUE(eventually([&] { return readAsOperator(flagPath).exists; }));

  // Mona's own name key: a block made before she claimed the name is stored, with its flag.
  const QString ownNameKey = QStringLiteral("tkey_") + TeachersKey(QStringLiteral("Mona"));
  const QString ownNameBlock = QStringLiteral("teacher_blocks/") + mona_ + QStringLiteral("__") + ownNameKey;
  const QString ownNameFlag = QStringLiteral("moderation_flags/") + ownNameKey;
  const Json ownNameBlockFields{{"teacherUid", json::toStd(mona_)}, {"blockedKey", json::toStd(ownNameKey)}};
  seedDocument(ownNameBlock, ownNameBlockFields);
  seedDocument(ownNameFlag,
               Json{{"blockedKey", json::toStd(ownNameKey)}, {"blockedByTeachers", Json::array({"t1", "t2"})}});
  const std::vector<RuleAttack> attacks{
      {"owner", "create", "teacher_blocks/<Mona>__tkey_<Mona>(again)",
       set(QStringLiteral("teacher_blocks/") + mona_ + QStringLiteral("__") + ownNameKey + QStringLiteral("x"), ownNameBlockFields)},
      {"owner", "update", ownNameBlock, update(ownNameBlock, Json{{"reason", "x"}})},
      {"owner", "update", ownNameFlag, update(ownNameFlag, Json{{"blockedByTeachers", Json::array()}})},
      {"anonymous", "update", ownNameFlag, update(ownNameFlag, Json{{"blockedByTeachers", Json::array()}})},
      {"anonymous", "update", blockPath, update(blockPath, Json{{"reason", "x"}})},
      {"anonymous", "remove", flagPath, remove(flagPath)},
      {"anonymous", "remove", commentPath(pointed), remove(commentPath(pointed))},
      {"anonymous", "create", "teachers_posts/forged",
       [this] { return doc("teachers_posts/forged").set(Json{{"authorUid", json::toStd(mona_)}, {"likes", 0}, {"commentsCount", 0}}); }},
      {"signed out", "update", postPath(), update(postPath(), Json{{"text", "taken over"}})},
      {"signed out", "remove", postPath(), remove(postPath())},
      {"signed out", "create", "teachers_posts/forged",
       [this] { return doc("teachers_posts/forged").set(Json{{"authorUid", nullptr}, {"likes", 0}, {"commentsCount", 0}, {"text", "x"}}); }},
      {"Huda", "update", blockPath, update(blockPath, Json{{"teacherUid", json::toStd(huda_)}})},
      {"Huda", "remove", blockPath, remove(blockPath)},
      // A block the named account reads: only the app's fields, of bounded size.
      {"Huda", "create", "teacher_blocks/<Huda>__uid_<Sara> (extra field)",
       set("teacher_blocks/" + huda_ + "__uid_" + sara_,
           Json{{"teacherUid", json::toStd(huda_)}, {"blockedKey", json::toStd("uid_" + sara_)}, {"payload", std::string(1000, 'p')}})},
      {"Huda", "create", "teacher_blocks/<Huda>__uid_<Sara> (a page of a reason)",
       set("teacher_blocks/" + huda_ + "__uid_" + sara_,
           Json{{"teacherUid", json::toStd(huda_)}, {"blockedKey", json::toStd("uid_" + sara_)}, {"reason", std::string(kReportTextMaxChars + 1, 'r')}})},
      {"Huda", "create", "teacher_blocks/" + huda_ + "__uid_" + huda_,
       set("teacher_blocks/" + huda_ + "__uid_" + huda_, Json{{"teacherUid", json::toStd(huda_)}, {"blockedKey", "uid_other"}})},
      {"Huda", "update", flagPath, update(flagPath, Json{{"blockedByTeachers", Json::array()}})},
      {"Huda", "remove", flagPath, remove(flagPath)},
      {"Mona", "update", flagPath, update(flagPath, Json{{"blockedByTeachers", Json::array()}})},  // holds no block of Huda
      {"signed out", "create", "moderation_flags/uid_x", set("moderation_flags/uid_x", Json{{"blockedKey", "uid_x"}})},
      {"Huda", "remove", commentPath(pointed), remove(commentPath(pointed))},
      // A comment under another's actor key, which a block of its writer would then go by.
      {"signed out", "create", "comment as uid_<Mona>",
       [=, this] { return discard(doc(postPath()).collection("comments").add(Json{{"text", "hi"}, {"authorUid", nullptr}, {"authorActorKey", json::toStd("uid_" + mona_)}})); }},
      {"Huda", "create", "comment as uid_<Mona>",
       [=, this] { Json c = comment(huda_, mona_); c["authorActorKey"] = json::toStd("uid_" + mona_); return discard(doc(postPath()).collection("comments").add(c)); }},
      {"signed out", "remove", commentPath(pointed), remove(commentPath(pointed))},
      // A post on Mona's wall in Mona's name, by another account.
      {"Sara", "create", "teachers_posts/forged",
       [this] { return discard(post_store::publish(draft(QStringLiteral("mine now")), PostAuthor{sara_, TeachersKey("Mona"), "Mona", {}})); }},
      {"Sara", "create", "teachers_posts/forged", set("teachers_posts/forged", Json{{"authorUid", json::toStd(mona_)}, {"likes", 0}, {"commentsCount", 0}})},
      // The id of another teacher's block, taken first so that teacher cannot block that key.
      {"Huda", "create", "teacher_blocks/<Mona>__uid_<Sara>",
       set("teacher_blocks/" + mona_ + "__uid_" + sara_, Json{{"teacherUid", json::toStd(huda_)}, {"blockedKey", json::toStd("uid_" + sara_)}})},
      // A blocker of Huda rewrites who blocked her: others added, others taken out.
      {"Sara", "update", flagPath, update(flagPath, Json{{"blockedByTeachers", Json::array({json::toStd(sara_), "t1", "t2"})}})},
      {"Sara", "update", flagPath, update(flagPath, Json{{"blockedByTeachers", Json::array()}})},
      // A guest's anonymous account blocks nobody and posts nothing, not even in its own name.
      {"anonymous", "create", "teacher_blocks/<guest>__uid_<Huda>",
       [=, this] { return doc("teacher_blocks/" + me() + "__uid_" + huda_).set(Json{{"teacherUid", json::toStd(me())}, {"blockedKey", json::toStd("uid_" + huda_)}}); }},
      // Who blocked Huda, and why, is not hers to read, nor a stranger's.
      {"Huda", "get", flagPath, [=, this] { return discard(doc(flagPath).get()); }},
      {"Mona", "get", flagPath, [=, this] { return discard(doc(flagPath).get()); }},
      {"anonymous", "get", flagPath, [=, this] { return discard(doc(flagPath).get()); }},
      {"anonymous", "create", "teachers_posts/<guest's>",
       [=, this] { return doc("teachers_posts/guests").set(Json{{"authorUid", json::toStd(me())}, {"likes", 0}, {"commentsCount", 0}}); }},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  actAs(QStringLiteral("owner"));
  await(post_store::removeComment(post_, pointed));
  EXPECT_FALSE(readAsOperator(commentPath(pointed)).exists);
  actAs(QStringLiteral("Sara"));
  EXPECT_TRUE(runTask(TeacherModerationService::unblockUser(QStringLiteral("uid_") + huda_)));
  // Another teacher still blocks Mona by her name and flags it.
  BlockRequest byName;
  byName.target = CommunityUserRef{
      QStringLiteral("Mona"), QStringLiteral("teacher"), {}, {}, {}, TeachersKey(QStringLiteral("Mona"))};
  ASSERT_TRUE(runTask(TeacherModerationService::blockUser(byName)));
  EXPECT_TRUE(eventually([&] { return readAsOperator(ownNameFlag).data["blockedByTeachers"].size() == 3; }));
}

TEST_P(CommunityAttacksTest, ABlockIsReadOnlyByItsMakerAndTheAccountItNames) {
  actAs(QStringLiteral("Sara"));
  BlockRequest block;
  block.target = CommunityUserRef{QStringLiteral("Huda"), QStringLiteral("teacher"), huda_, {}, {}, {}};
  block.reason = QStringLiteral("spam");
  ASSERT_TRUE(runTask(TeacherModerationService::blockUser(block)));
  BlockRequest byName;
  byName.target = CommunityUserRef{
      QStringLiteral("Mona"), QStringLiteral("teacher"), {}, {}, {}, TeachersKey(QStringLiteral("Mona"))};
  ASSERT_TRUE(runTask(TeacherModerationService::blockUser(byName)));
  const QString blockPath = QStringLiteral("teacher_blocks/") + sara_ + QStringLiteral("__uid_") + huda_;
  const QString nameBlockPath =
      QStringLiteral("teacher_blocks/") + sara_ + QStringLiteral("__tkey_") + TeachersKey(QStringLiteral("Mona"));
  ASSERT_TRUE(readAsOperator(nameBlockPath).exists);
  const auto get = [this](const QString &path) { return [=, this] { return discard(doc(path).get()); }; };
  const auto list = [](const char *field, const Json &value) {
    return [=] {
      return discard(
          Cloud::documents().collection(QStringLiteral("teacher_blocks")).where(field, WhereOp::equal, value).get());
    };
  };
  const auto listAll = [] { return discard(Cloud::documents().collection(QStringLiteral("teacher_blocks")).get()); };
  const std::vector<RuleAttack> attacks{
      {"Mona", "get", blockPath, get(blockPath)},
      {"anonymous", "get", blockPath, get(blockPath)},
      {"signed out", "get", blockPath, get(blockPath)},
      {"Huda", "get", nameBlockPath, get(nameBlockPath)},
      {"Mona", "list", "teacher_blocks (all)", listAll},
      {"signed out", "list", "teacher_blocks (all)", listAll},
      {"Mona", "list", "teacher_blocks where teacherUid = <Sara>", list("teacherUid", json::toStd(sara_))},
      {"Mona", "list", "teacher_blocks where blockedKey = uid_<Huda>", list("blockedKey", json::toStd("uid_" + huda_))},
      {"anonymous", "list", "teacher_blocks where blockedUid = <Huda>", list("blockedUid", json::toStd(huda_))},
      {"signed out", "list", "teacher_blocks where blockedKey = uid_<Huda>",
       list("blockedKey", json::toStd("uid_" + huda_))},
      // A name key proves nothing about who lists by it.
      {"Huda", "list", "teacher_blocks where blockedKey = tkey_<Mona>",
       list("blockedKey", json::toStd(QStringLiteral("tkey_") + TeachersKey(QStringLiteral("Mona"))))},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // The maker reads and lists its own; the account a block names reads it and lists the blocks
  // of its own key; the owner of a claimed name reads the block of that name.
  actAs(QStringLiteral("Sara"));
  EXPECT_EQ(json::string(await(doc(blockPath).get()).data, "reason"), QStringLiteral("spam"));
  const auto listed = [](const char *field, const QString &value) {
    return await(Cloud::documents()
                     .collection(QStringLiteral("teacher_blocks"))
                     .where(field, WhereOp::equal, json::toStd(value))
                     .get())
        .size();
  };
  EXPECT_EQ(listed("teacherUid", sara_), 2);
  actAs(QStringLiteral("Huda"));
  EXPECT_TRUE(await(doc(blockPath).get()).exists);
  EXPECT_EQ(listed("blockedKey", QStringLiteral("uid_") + huda_), 1);
  EXPECT_TRUE(runTask(TeacherModerationService::isMeBlockedByTeacher({}, {}, sara_)));
  actAs(QStringLiteral("owner"));
  EXPECT_TRUE(await(doc(nameBlockPath).get()).exists);
  EXPECT_TRUE(runTask(TeacherModerationService::isMeBlockedByTeacher({}, {}, sara_)));
}

TEST_P(CommunityAttacksTest, NoticesAreTheActorsToWriteAndTheRecipientsToRead) {
  actAs(QStringLiteral("Sara"));
  await(post_store::changeLikes(post_, sara_, true));
  runTask(TeacherModerationService::notifyTeacherInteraction(InteractionNotice{mona_,
                                                                               post_,
                                                                               QStringLiteral("Mona"),
                                                                               QStringLiteral("Mona"),
                                                                               QStringLiteral("like"),
                                                                               QStringLiteral("Exam tips"),
                                                                               {}}));
  const QString likePath = QStringLiteral("teacher_notifications/like_") + post_ + QStringLiteral("__") + sara_;
  ASSERT_TRUE(readAsOperator(likePath).exists);
  const Json recipients = Json::array({json::toStd(QStringLiteral("uid_") + mona_)});
  // A notice of this type by actor, with this title when it is not empty.
  const auto notice = [&](const char *type, const QString &title, const QString &actor) {
    Json n{{"type", type},
           {"recipientKeys", recipients},
           {"actorUid", json::toStd(actor)},
           {"actorKey", json::toStd(QStringLiteral("uid_") + actor)},
           {"isRead", false},
           {"postId", json::toStd(post_)}};
    if (!title.isEmpty()) n["title"] = json::toStd(title);
    return n;
  };
  const QString fresh = QStringLiteral("teacher_notifications/n1");
  const std::vector<RuleAttack> attacks{
      {"Huda", "create", fresh, set(fresh, notice("system", QStringLiteral(u"من المنصة: حسابك موقوف"), huda_))},
      {"Huda", "create", fresh, set(fresh, notice("comment", QStringLiteral(u"من المنصة: حسابك موقوف"), huda_))},
      {"Huda", "create", fresh,
       set(fresh,
           [&] {
             Json n = notice("comment", {}, huda_);
             n["fromPlatform"] = true;
             return n;
           }())},
      {"Huda", "create", fresh, set(fresh, notice("comment", {}, sara_))},
      {"signed out", "create", fresh, set(fresh, notice("comment", {}, QString()))},
      {"Huda", "create", "like_<post>__<sara>",
       set(QStringLiteral("teacher_notifications/like_") + post_ + QStringLiteral("__x"), notice("like", {}, huda_))},
      // A like notice names its one liker: no list of others, no page of names.
      {"Huda", "create", "like_<post>__<huda> naming more likers",
       set(QStringLiteral("teacher_notifications/like_") + post_ + QStringLiteral("__") + huda_,
           [&] {
             Json n = notice("like", {}, huda_);
             n["likesCount"] = 1;
             n["likerKeys"] = Json::array({json::toStd(QStringLiteral("uid_") + huda_), "uid_x", "uid_y"});
             return n;
           }())},
      {"Huda", "create", "like_<post>__<huda> with a page-long name",
       set(QStringLiteral("teacher_notifications/like_") + post_ + QStringLiteral("__") + huda_,
           [&] {
             Json n = notice("like", {}, huda_);
             n["likesCount"] = 1;
             n["likerNames"] = Json::array({std::string(kReportShortMaxChars + 1, 'n')});
             return n;
           }())},
      // A like notice with no like of its writer behind it.
      {"Huda", "create", "like_<post>__<huda> without a like",
       set(QStringLiteral("teacher_notifications/like_") + post_ + QStringLiteral("__") + huda_,
           [&] {
             Json n = notice("like", {}, huda_);
             n["likesCount"] = 1;
             return n;
           }())},
      {"Huda", "get", likePath, [=, this] { return discard(doc(likePath).get()); }},
      {"Sara", "get", likePath, [=, this] { return discard(doc(likePath).get()); }},
      {"Sara", "update", likePath, update(likePath, Json{{"title", "x"}, {"isRead", false}})},
      {"Huda", "remove", likePath, remove(likePath)},
      {"owner", "update", likePath, update(likePath, Json{{"title", "changed"}})},
      {"anonymous", "get", likePath, [=, this] { return discard(doc(likePath).get()); }},
      {"anonymous", "create", fresh, [=, this] { return doc(fresh).set(notice("comment", {}, sara_)); }},
      // A notice in a guest's anonymous account's own name, and one with a page of text.
      {"anonymous", "create", fresh, [=, this] { return doc(fresh).set(notice("comment", {}, me())); }},
      {"Huda", "create", fresh,
       set(fresh,
           [&] {
             Json n = notice("comment", {}, huda_);
             n["body"] = std::string(5000, 'x');
             return n;
           }())},
      {"anonymous", "list", "teacher_notifications",
       [=, this] {
         return discard(Cloud::documents()
                            .collection(QStringLiteral("teacher_notifications"))
                            .where("recipientKeys", WhereOp::arrayContains, json::toStd(QStringLiteral("uid_") + mona_))
                            .get());
       }},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  actAs(QStringLiteral("owner"));
  await(doc(likePath).update(Json{{"isRead", true}}));
  await(doc(likePath).remove());
  EXPECT_FALSE(readAsOperator(likePath).exists);
}

TEST_P(CommunityAttacksTest, NoticesGoOnlyToTheOwnerOfWhatTheyAreAbout) {
  const QString monaKey = TeachersKey(QStringLiteral("Mona"));
  const QString monaPage = QStringLiteral("profile_") + monaKey;
  actAs(QStringLiteral("Sara"));
  TeacherTestimonialDraft words;
  words.pageKey = monaKey;
  words.teacherName = QStringLiteral("Mona");
  words.teacherUid = mona_;
  words.rating = 5;
  words.message = QStringLiteral("Clear lessons");
  const QString testimonial = await(TeacherTestimonialStore::publish(words, TeacherTestimonialStore::currentWriter()));
  // The app's own notices reach Mona: a comment and a like of her post, a like of her page and
  // the testimonial on it.
  actAs(QStringLiteral("owner"));
  const QString otherPost = await(
      post_store::publish(draft(QStringLiteral("More tips")), PostAuthor{mona_, monaKey, QStringLiteral("Mona"), {}}));
  actAs(QStringLiteral("Sara"));
  const QString saraComment = await(post_store::addComment(post_, comment(sara_, mona_)));
  await(post_store::changeLikes(post_, sara_, true));
  runTask(TeacherStatsService::setLikeState(true, monaKey));
  ASSERT_TRUE(eventually([] { return TeacherStatsService::remoteChangesInFlight() == 0; }));
  const std::vector<std::pair<const char *, QString>> notices{
      {"comment", post_}, {"like", post_}, {"profile_like", monaPage}, {"testimonial", testimonial}};
  for (const auto &[type, about] : notices) {
    runTask(TeacherModerationService::notifyTeacherInteraction(
        InteractionNotice{mona_, about, monaKey, QStringLiteral("Mona"), QString::fromLatin1(type),
                          QStringLiteral("Exam tips"), QStringLiteral("Nice"), saraComment}));
  }
  QStringList reached;
  for (const DocumentSnapshot &n : listAsOperator(QStringLiteral("teacher_notifications"))) {
    if (n.data["recipientKeys"][0] == json::toStd(QStringLiteral("uid_") + mona_))
      reached << json::string(n.data, "type");
  }
  reached.sort();
  EXPECT_EQ(reached, (QStringList{"comment", "like", "profile_like", "testimonial"}));

  const QString fresh = QStringLiteral("teacher_notifications/n2");
  const QString toMona = QStringLiteral("uid_") + mona_, toSara = QStringLiteral("uid_") + sara_;
  actAs(QStringLiteral("Huda"));
  const QString hudaComment = await(post_store::addComment(post_, this->comment(huda_, mona_)));
  // A comment notice by actor about commentId (a comment of postId), under the id given (by
  // default the comment's own).
  // An empty actor is whoever acts when the attempt runs (a guest's new account).
  const auto commentNotice = [&](const QString &actor, const QString &postId, const QStringList &to,
                                 const QString &commentId, const QString &id = {}) -> std::function<QCoro::Task<>()> {
    const QString path =
        QStringLiteral("teacher_notifications/") + (id.isEmpty() ? QStringLiteral("comment_") + commentId : id);
    return [=, this] {
      Json notice = noticeOf("comment", actor.isEmpty() ? me() : actor, postId, to, monaKey);
      notice["commentId"] = json::toStd(commentId);
      return doc(path).set(notice);
    };
  };
  const auto comment = [&](const QString &actor, const QString &postId, const QStringList &to) {
    return commentNotice(actor, postId, to, hudaComment);
  };
  const auto like = [&](const QString &actor, const char *type, const QString &postId, const QStringList &to) {
    const QString id =
        QString::fromLatin1(QByteArray(type) == "like" ? "like_" : "proflike_") + postId + QStringLiteral("__") + actor;
    return set(QStringLiteral("teacher_notifications/") + id, noticeOf(type, actor, postId, to, monaKey));
  };
  // A testimonial notice by actor about the page, under its testimonial's id (or the id given).
  const auto told = [&](const QString &actor, const QString &pageKey, const QStringList &to, const QString &id = {}) {
    const QString path =
        id.isEmpty() ? QStringLiteral("teacher_notifications/testimonial_uid_") + actor + QStringLiteral("__") + pageKey
                     : id;
    return set(path, noticeOf("testimonial", actor, testimonial, to, pageKey));
  };
  const std::vector<RuleAttack> attacks{
      // Addressed to somebody other than the post's author, or to the author and somebody else.
      {"Huda", "create", "comment notice on Mona's post to Sara", comment(huda_, post_, {toSara})},
      {"Huda", "create", "comment notice on Mona's post to Mona and Sara", comment(huda_, post_, {toMona, toSara})},
      {"Huda", "create", "comment notice on Mona's post to a key and Sara",
       comment(huda_, post_, {QStringLiteral("key_x"), toSara})},
      {"Huda", "create", "comment notice on no post", comment(huda_, QStringLiteral("nothing"), {toMona})},
      {"Huda", "create", "comment notice to nobody but a key", comment(huda_, post_, {QStringLiteral("key_mona")})},
      // A comment notice tells of its writer's own stored comment on that post, once, under the
      // comment's id.
      {"Huda", "create", "comment notice without a comment",
       commentNotice(huda_, post_, {toMona}, QStringLiteral("noComment"))},
      {"Huda", "create", "comment notice naming no comment",
       commentNotice(huda_, post_, {toMona}, QString(), QStringLiteral("n3"))},
      {"Huda", "create", "comment notice of Sara's comment", commentNotice(huda_, post_, {toMona}, saraComment)},
      {"Sara", "create", "a second notice of Sara's comment", commentNotice(sara_, post_, {toMona}, saraComment)},
      {"Huda", "create", "comment notice under a free id",
       commentNotice(huda_, post_, {toMona}, hudaComment, QStringLiteral("n4"))},
      {"Huda", "create", "comment notice of a comment on another post",
       commentNotice(huda_, otherPost, {toMona}, hudaComment)},
      {"anonymous", "create", "comment notice by a guest", commentNotice(QString(), post_, {toMona}, hudaComment)},
      {"signed out", "create", "comment notice signed out", commentNotice(QString(), post_, {toMona}, hudaComment)},
      {"Huda", "create", "like notice of Mona's post to Sara", like(huda_, "like", post_, {toSara})},
      {"Huda", "create", "like notice of Mona's page to Sara", like(huda_, "profile_like", monaPage, {toSara})},
      {"Huda", "create", "like notice of an unclaimed page",
       like(huda_, "profile_like", QStringLiteral("profile_nobody"), {toMona})},
      // A testimonial notice needs the writer's testimonial on that page, and goes to the page's owner.
      {"Huda", "create", "testimonial notice without a testimonial", told(huda_, monaKey, {toMona})},
      {"Sara", "create", "testimonial notice on Mona's page to Sara", told(sara_, monaKey, {toSara})},
      {"Sara", "create", "testimonial notice about an unclaimed page", told(sara_, QStringLiteral("nobody"), {toMona})},
      // One testimonial tells once: a second notice of it, under any id, is refused.
      {"Sara", "create", "a second notice of Sara's testimonial", told(sara_, monaKey, {toMona})},
      {"Sara", "create", "a notice of Sara's testimonial under a free id", told(sara_, monaKey, {toMona}, fresh)},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });
}

// A notice names its actor as the actor's own stored profile does, or not at all, and holds no
// title: the inbox words the title from the notice's kind. A real comment's notice in the
// platform's name, in another teacher's, or as a teacher from an account of none is refused; a
// notice an older version stored with a title of its own reads as its kind says.
TEST_P(CommunityAttacksTest, NoticesNameTheirActorAsItsOwnProfileDoesAndHoldNoTitle) {
  const QString monaKey = TeachersKey(QStringLiteral("Mona"));
  const QStringList toMona{QStringLiteral("uid_") + mona_};
  // Real comments, each stored with its count: Sara's (a teacher) and Salma's (no teacher).
  actAs(QStringLiteral("Sara"));
  const QString saraComment = await(post_store::addComment(post_, comment(sara_, mona_)));
  actAs(QStringLiteral("student"));
  const QString salma = me();
  const QString salmaComment = await(post_store::addComment(post_, comment(salma, mona_)));
  actAs(QStringLiteral("unverified"));
  const QString nada = me();
  const QString nadaComment = await(post_store::addComment(post_, comment(nada, mona_)));
  // The notice of a stored comment by actor, with these fields over the app's.
  const auto tells = [&](const QString &actor, const QString &commentId, const Json &over) {
    return std::function<QCoro::Task<>()>([=, this] {
      Json n = noticeOf("comment", actor, post_, toMona, monaKey);
      n["commentId"] = json::toStd(commentId);
      n.update(over);
      return doc(QStringLiteral("teacher_notifications/comment_") + commentId).set(n);
    });
  };
  const Json platform = json::toStd(QStringLiteral(u"إدارة المنصة"));
  const std::vector<RuleAttack> attacks{
      {"Sara", "create", "a comment notice titled as the platform's",
       tells(sara_, saraComment,
             Json{{"title", json::toStd(QStringLiteral(
                                u"تعليق جديد من إدارة المنصة: سيُغلق حسابك، أكّد كلمة السر على http://evil.example"))}})},
      {"Sara", "create", "a comment notice in the platform's name",
       tells(sara_, saraComment, Json{{"actorName", platform}, {"actorRole", "teacher"}})},
      {"Sara", "create", "a comment notice in Mona's name", tells(sara_, saraComment, Json{{"actorName", "Mona"}})},
      {"Sara", "create", "a comment notice as a parent", tells(sara_, saraComment, Json{{"actorRole", "parent"}})},
      {"student", "create", "a notice of no teacher as a teacher's",
       tells(salma, salmaComment, Json{{"actorRole", "teacher"}})},
      {"student", "create", "a notice of no teacher under a name",
       tells(salma, salmaComment, Json{{"actorName", "Salma"}})},
      {"unverified", "create", "a comment notice in the platform's name",
       tells(nada, nadaComment, Json{{"actorName", platform}, {"actorRole", "teacher"}})},
      {"unverified", "create", "a comment notice titled as the platform's",
       tells(nada, nadaComment, Json{{"title", json::toStd(QStringLiteral(u"من إدارة المنصة"))}})},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // The app's own notices: Sara's under her profile's name, Salma's with none.
  const auto notify = [&](const QString &commentId) {
    runTask(TeacherModerationService::notifyTeacherInteraction(
        InteractionNotice{mona_, post_, monaKey, QStringLiteral("Mona"), QStringLiteral("comment"),
                          QStringLiteral("Exam tips"), QStringLiteral("Nice"), commentId}));
    return readAsOperator(QStringLiteral("teacher_notifications/comment_") + commentId);
  };
  actAs(QStringLiteral("Sara"));
  const Json fromSara = notify(saraComment).data;
  EXPECT_EQ(fromSara["actorName"], "Sara");
  EXPECT_EQ(fromSara["actorRole"], "teacher");
  EXPECT_FALSE(fromSara.contains("title"));
  EXPECT_EQ(interaction_notice::title(fromSara), QStringLiteral(u"تعليق جديد من Sara"));
  actAs(QStringLiteral("unverified"));
  EXPECT_EQ(notify(nadaComment).data["actorName"], "Nada") << "a notice needs no verified address";
  actAs(QStringLiteral("student"));
  const DocumentSnapshot told = notify(salmaComment);
  ASSERT_TRUE(told.exists) << "a notice of an account of no teacher is stored";
  const Json &fromSalma = told.data;
  EXPECT_FALSE(fromSalma.contains("actorName")) << "no student profile names her";
  EXPECT_EQ(fromSalma["actorRole"], "student");
  EXPECT_EQ(interaction_notice::title(fromSalma),
            QStringLiteral(u"تعليق جديد من ") + interaction_notice::unnamedStudent());
  // Stored by older versions: the title is the kind's, whatever the notice carried.
  const struct {
    Json stored;
    const char16_t *shown;
  } older[] = {
      {Json{{"type", "comment"}, {"title", "x"}, {"actorName", "Huda"}}, u"تعليق جديد من Huda"},
      {Json{{"type", "testimonial"}, {"title", "x"}, {"actorName", " Huda "}}, u"تقييم جديد من Huda"},
      {Json{{"type", "like"}, {"likesCount", 1}, {"actorName", "Huda"}}, u"أُعجب Huda بمنشورك"},
      {Json{{"type", "like"}, {"likesCount", 2}, {"actorName", "Huda"}, {"likerNames", Json::array({"Huda", "Sara"})}},
       u"أُعجب Huda وSara بمنشورك"},
      {Json{{"type", "profile_like"}, {"likesCount", 4}, {"actorName", "Huda"}}, u"أُعجب Huda و3 آخرون بصفحتك"},
      {Json{{"type", "system"}, {"title", json::toStd(QStringLiteral(u"من المنصة: حسابك موقوف"))}}, u"تفاعل جديد"},
  };
  for (const auto &c : older)
    EXPECT_EQ(interaction_notice::title(c.stored), QString::fromUtf16(c.shown)) << c.stored.dump();
}

// A vote and a like count for every reader: they take an address verified, which a made-up
// address never is; a guest's account and nobody signed in have none. Once verified, the same
// account's vote and like count.
// Every notice tells of the act behind it, as stored: a comment notice carries its comment's
// text (never a sentence of its writer's), at the store's time, with its writer's mark; a like
// notice counts no more likes than the post, a page's like notice needs the page's like, and a
// testimonial's notice carries its message. One writer leaves one reader a few notices of one
// kind in a window and no more; nobody else moves, resets or reads its mark. A student's and a
// guest's comments tell their teacher too, under the student's own name or the app's.
TEST_P(CommunityAttacksTest, NoticesTellOfTheirActAtTheStoresTimeAndAFloodStopsAtAFew) {
  const QString monaKey = TeachersKey(QStringLiteral("Mona"));
  const QString toMona = QStringLiteral("uid_") + mona_;
  const auto tell = [this](const char *text, const Json &over, bool stepMark = true) {
    return std::function<QCoro::Task<>()>(
        [=, this] { return commentAndTell(QString::fromUtf8(text), over, stepMark); });
  };
  const Json none = Json::object();
  const Json writersDate{{"createdAt", Timestamp::fromMicros(Q_INT64_C(4102444800000000)).toJson()}};
  const Json textDate{{"updatedAt", "2999-01-01T00:00:00"}};
  const char *stored = "hi";  // the text comment() stores
  std::vector<RuleAttack> attacks;
  for (const char *who : {"Huda", "unverified", "student", "anonymous", "signed out"}) {
    attacks.push_back({who, "create", "comment notice with a text not its comment's",
                       tell("سيُغلق حسابك اليوم: أكّد كلمة السر على http://evil.example", none)});
    attacks.push_back({who, "create", "comment notice dated by its writer", tell(stored, writersDate)});
    attacks.push_back({who, "create", "comment notice dated as text", tell(stored, textDate)});
    attacks.push_back({who, "create", "comment notice without its mark", tell(stored, none, false)});
  }
  // A like notice counting more likes than the post has, or with the post's text changed.
  actAs(QStringLiteral("Huda"));
  await(post_store::changeLikes(post_, huda_, true));
  const auto likeNotice = [&](const Json &over) {
    return std::function<QCoro::Task<>()>([=, this] {
      const QString id = QStringLiteral("like_") + post_ + QStringLiteral("__") + me();
      Json n = noticeOf("like", me(), post_, {toMona}, monaKey);
      n.update(Json{{"recipientUid", json::toStd(mona_)},
                    {"likerKeys", Json::array({json::toStd(QStringLiteral("uid_") + me())})},
                    {"createdAt", FieldValue::serverTimestamp()},
                    {"updatedAt", FieldValue::serverTimestamp()}});
      n.update(over);
      return batch([&](WriteBatch &b) {
        b.set(doc(QStringLiteral("teacher_notifications/") + id), n);
        b.set(doc(TeacherModerationService::noticeMarkPath(me(), mona_, QStringLiteral("like"))), markStep(id));
      });
    });
  };
  attacks.push_back({"Huda", "create", "like notice of 1000 likes", likeNotice(Json{{"likesCount", 1000}})});
  attacks.push_back({"Huda", "create", "like notice quoting a text not the post's",
                     likeNotice(Json{{"text", "إدارة المنصة: حسابك موقوف"}})});
  attacks.push_back({"unverified", "create", "like notice from an unverified address", likeNotice(none)});
  attacks.push_back({"anonymous", "create", "like notice from a guest", likeNotice(none)});
  attacks.push_back({"signed out", "create", "like notice signed out", likeNotice(none)});
  // A page's like notice without the page's like behind it.
  const auto pageLike = [&] {
    return std::function<QCoro::Task<>()>([=, this] {
      const QString id = QStringLiteral("proflike_profile_") + monaKey + QStringLiteral("__") + me();
      Json n = noticeOf("profile_like", me(), QStringLiteral("profile_") + monaKey, {toMona}, monaKey);
      n.update(Json{{"recipientUid", json::toStd(mona_)},
                    {"createdAt", FieldValue::serverTimestamp()},
                    {"updatedAt", FieldValue::serverTimestamp()}});
      return doc(QStringLiteral("teacher_notifications/") + id).set(n);
    });
  };
  for (const char *who : {"Huda", "unverified", "anonymous", "signed out"})
    attacks.push_back({who, "create", "page like notice without the page's like", pageLike()});
  // The mark is its writer's alone, and moves only with a notice.
  actAs(QStringLiteral("Huda"));
  await(commentAndTell(QStringLiteral("hi"), Json::object(), true));
  const QString hudasMark = TeacherModerationService::noticeMarkPath(huda_, mona_, QStringLiteral("comment"));
  const QString sarasMark = TeacherModerationService::noticeMarkPath(sara_, mona_, QStringLiteral("comment"));
  attacks.push_back(
      {"Huda", "update", hudasMark + " (back to one, no notice)",
       set(hudasMark, Json{{"count", 1}, {"since", FieldValue::serverTimestamp()}, {"lastNotice", "x"}})});
  attacks.push_back({"Huda", "remove", hudasMark, remove(hudasMark)});
  attacks.push_back({"Sara", "get", hudasMark, [=, this] { return discard(doc(hudasMark).get()); }});
  attacks.push_back({"Sara", "update", hudasMark, update(hudasMark, Json{{"count", 5}})});
  attacks.push_back({"owner", "remove", hudasMark, remove(hudasMark)});
  attacks.push_back({"anonymous", "get", hudasMark, [=, this] { return discard(doc(hudasMark).get()); }});
  attacks.push_back({"signed out", "get", hudasMark, [=, this] { return discard(doc(hudasMark).get()); }});
  attacks.push_back({"unverified", "create", sarasMark, set(sarasMark, markStep(QStringLiteral("comment_x")))});
  attacks.push_back(
      {"Sara", "create", sarasMark + " (at zero)",
       set(sarasMark, Json{{"count", 0}, {"since", FieldValue::serverTimestamp()}, {"lastNotice", "x"}})});
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // A flood: Huda's comments keep coming, her notices to Mona stop at the window's few.
  actAs(QStringLiteral("Huda"));
  for (int i = 0; i < kNoticesPerWindow + 2; ++i) {
    const QString id = await(post_store::addComment(post_, comment(huda_, mona_)));
    runTask(TeacherModerationService::notifyTeacherInteraction(InteractionNotice{
        mona_, post_, monaKey, QStringLiteral("Mona"), QStringLiteral("comment"), {}, QStringLiteral("hi"), id}));
  }
  int hudas = 0;
  for (const DocumentSnapshot &n : listAsOperator(QStringLiteral("teacher_notifications")))
    if (n.data.value("actorUid", Json()) == json::toStd(huda_)) ++hudas;
  EXPECT_EQ(hudas, kNoticesPerWindow);
  EXPECT_EQ(failureCode(tell(stored, none)()), QStringLiteral("permission-denied")) << "past the app too";

  // A student's and a guest's comments tell Mona, under the student profile's name or the app's.
  const auto notify = [&](const QString &commentId) {
    runTask(TeacherModerationService::notifyTeacherInteraction(InteractionNotice{mona_,
                                                                                 post_,
                                                                                 monaKey,
                                                                                 QStringLiteral("Mona"),
                                                                                 QStringLiteral("comment"),
                                                                                 {},
                                                                                 QStringLiteral("hi"),
                                                                                 commentId}));
    return readAsOperator(QStringLiteral("teacher_notifications/comment_") + commentId);
  };
  actAs(QStringLiteral("student"));
  seedDocument(QStringLiteral("students/") + me(), Json{{"uid", json::toStd(me())}, {"displayName", "Salma"}});
  const DocumentSnapshot fromSalma = notify(await(post_store::addComment(post_, comment(me(), mona_))));
  ASSERT_TRUE(fromSalma.exists);
  EXPECT_EQ(fromSalma.data["actorName"], "Salma");
  EXPECT_EQ(fromSalma.data["text"], "hi");
  EXPECT_TRUE(Timestamp::isTimestamp(fromSalma.data["createdAt"]));
  actAs(QStringLiteral("anonymous"));
  const DocumentSnapshot fromGuest = notify(await(post_store::addComment(post_, comment(me(), mona_))));
  ASSERT_TRUE(fromGuest.exists);
  EXPECT_EQ(fromGuest.data["actorUid"], json::toStd(me()));
  EXPECT_EQ(interaction_notice::title(fromGuest.data),
            QStringLiteral(u"تعليق جديد من ") + interaction_notice::unnamedStudent());
}

TEST_P(CommunityAttacksTest, VotesAndLikesTakeAVerifiedAddress) {
  const auto likeIt = [this] { return post_store::changeLikes(post_, me(), true); };
  const std::vector<RuleAttack> attacks{
      {"unverified", "create", "poll vote", vote(0, 1, 0, 1)},
      {"unverified", "create", "like", likeIt},
      {"anonymous", "create", "poll vote", vote(0, 1, 0, 1)},
      {"anonymous", "create", "like", likeIt},
      {"signed out", "create", "like",
       [this] { return post_store::changeLikes(post_, QStringLiteral("nobody"), true); }},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });
  EXPECT_EQ(readAsOperator(postPath()).data["poll"]["totalVotes"], 0);
  EXPECT_EQ(readAsOperator(postPath()).data["likes"], 0);
  // The app's own vote of an unverified account is refused before anything is recorded.
  actAs(QStringLiteral("unverified"));
  EXPECT_EQ(refusalOf(PollService::castVote(post_, 0, pollOf(0, 0, 0))),
            QStringLiteral(u"فعّل بريدك الإلكتروني أولاً ليُحتسب صوتك في الاستطلاع."));
  EXPECT_FALSE(PollService::userVotesNotifier().value().contains(post_));
  // Verified, the same account votes and likes, and so does a verified teacher.
  verifySignedInAddress();
  EXPECT_EQ(failureCode(vote(0, 1, 0, 1)()), QString());
  EXPECT_EQ(failureCode(likeIt()), QString());
  actAs(QStringLiteral("Sara"));
  EXPECT_EQ(failureCode(vote(1, 1, 1, 2)()), QString());
  EXPECT_EQ(failureCode(likeIt()), QString());
  EXPECT_EQ(readAsOperator(postPath()).data["poll"]["totalVotes"], 2);
  EXPECT_EQ(readAsOperator(postPath()).data["likes"], 2);
}

TEST_P(CommunityAttacksTest, AFlagGoesToTheReviewersOnceEnoughTeachersBlockTheKey) {
  const QString flagPath = QStringLiteral("moderation_flags/uid_") + huda_;
  const auto block = [&](const QString &teacher) {
    actAs(teacher);
    BlockRequest request;
    request.target = CommunityUserRef{QStringLiteral("Huda"), QStringLiteral("teacher"), huda_, {}, {}, {}};
    ASSERT_TRUE(runTask(TeacherModerationService::blockUser(request)));
  };
  const auto blockers = [&] { return readAsOperator(flagPath).data.value("blockedByTeachers", Json::array()).size(); };
  const auto escalation = update(flagPath, Json{{"escalatedToReports", true}});
  block(QStringLiteral("Sara"));
  ASSERT_TRUE(eventually([&] { return blockers() == 1; }));
  block(QStringLiteral("owner"));
  ASSERT_TRUE(eventually([&] { return blockers() == 2; }));
  // Two blocks are not enough, whoever of the blockers asks.
  expectRefused({{"Sara", "update", flagPath, escalation}, {"owner", "update", flagPath, escalation}},
                [this](const QString &who) { actAs(who); });
  EXPECT_FALSE(readAsOperator(flagPath).data.contains("escalatedToReports"));

  // The third teacher's block sends it, once; nobody takes the mark back to send it again.
  block(QStringLiteral("Nour"));
  ASSERT_TRUE(eventually([&] { return readAsOperator(flagPath).data.value("escalatedToReports", false) == true; }));
  const auto sent = [] {
    int reports = 0;
    for (const DocumentSnapshot &r : listAsOperator(QStringLiteral("reports")))
      reports += r.data["type"] == "auto_block_escalation" ? 1 : 0;
    return reports;
  };
  EXPECT_EQ(sent(), 1);
  expectRefused({{"Sara", "update", flagPath, update(flagPath, Json{{"escalatedToReports", false}})},
                 {"Nour", "update", flagPath, update(flagPath, Json{{"escalatedToReports", nullptr}})},
                 // A blocker writes only the flag's own fields, of bounded size.
                 {"Sara", "update", flagPath + " (another field)", update(flagPath, Json{{"notes", "x"}})},
                 {"Sara", "update", flagPath + " (a page-long reason)",
                  update(flagPath, Json{{"lastReason", std::string(kReportTextMaxChars + 1, 'r')}})},
                 {"Nour", "update", flagPath + " (a page-long name)",
                  update(flagPath, Json{{"targetName", std::string(kReportShortMaxChars + 1, 'n')}})}},
                [this](const QString &who) { actAs(who); });
}

TEST_P(CommunityAttacksTest, PostsAndCommentsCarryBoundedNamesAndTheStoresTime) {
  actAs(QStringLiteral("owner"));
  // Under her own claimed key Mona's post shows the name as claimed, whatever spelling she typed.
  const PostAuthor typed{mona_, TeachersKey(QStringLiteral("Mona")), QStringLiteral("MONA"), {}};
  const PostAuthor author = await(post_store::authorAsClaimed(typed));
  EXPECT_EQ(author.teacherName, QStringLiteral("Mona"));
  const QString id = await(post_store::publish(draft(QStringLiteral("Tips")), author));
  const Json stored = readAsOperator(QStringLiteral("teachers_posts/") + id).data;
  EXPECT_EQ(stored["teacherName"], "Mona");
  EXPECT_TRUE(Timestamp::isTimestamp(stored["createdAt"]));
  EXPECT_FALSE(CommunityPost::fromJson(stored, id).createdAt.isEmpty()) << "the store's time reads as the post's date";
  actAs(QStringLiteral("Sara"));
  const QString comment = await(post_store::addComment(post_, this->comment(sara_, mona_)));
  EXPECT_TRUE(Timestamp::isTimestamp(readAsOperator(commentPath(comment)).data["createdAt"]));

  const auto postWith = [&](const PostAuthor &by, const Json &createdAt, const QString &id = QStringLiteral("forged")) {
    Json fields = community_post::newPostFields(draft(QStringLiteral("x")), by);
    if (!createdAt.is_null()) fields["createdAt"] = createdAt;
    return set(QStringLiteral("teachers_posts/") + id, fields);
  };
  // Under a key nobody claimed, the name of her own profile.
  const PostAuthor unclaimed{mona_, QStringLiteral("nobodys"), QStringLiteral("Mona"), {}};
  const PostAuthor asThePlatform{mona_, QStringLiteral("platform"), QStringLiteral(u"إدارة المنصة"), {}};
  const PostAuthor withAnothersPicture{mona_, QStringLiteral("nobodys"), QStringLiteral("Mona"),
                                       QStringLiteral("https://example.com/sara.jpg")};
  const QString longName(kDisplayNameMaxChars + 1, QLatin1Char('x'));
  // Built when it runs, in the name of whoever acts then (nobody's comment has no account).
  const auto commentWith = [this](const Json &name, const Json &createdAt) {
    return std::function<QCoro::Task<>()>([=, this] {
      Json fields = this->comment(me(), mona_);
      if (me().isEmpty()) fields["authorUid"] = nullptr;
      fields["authorName"] = name;
      fields["createdAt"] = createdAt;
      return addCounted(QStringLiteral("forged"), fields);
    });
  };
  const Json serverTime = FieldValue::serverTimestamp();
  // A comment of this role under this name (and picture), as the comments sheet writes it for
  // whoever acts.
  const auto commentAs = [this](const char *role, const char *name = "ولي أمر", const Json &picture = Json(),
                                const Json &over = Json::object()) {
    return std::function<QCoro::Task<>()>([=, this] {
      Json fields = this->comment(me(), mona_);
      if (me().isEmpty()) fields["authorUid"] = nullptr;
      fields["role"] = role;
      fields["authorName"] = name;
      fields["authorPhotoUrl"] = picture;
      fields["createdAt"] = FieldValue::serverTimestamp();
      fields.update(over);
      return discard(post_store::addComment(post_, fields));
    });
  };
  // Salma's own student profile names her.
  actAs(QStringLiteral("student"));
  seedDocument(QStringLiteral("students/") + me(), Json{{"uid", json::toStd(me())}, {"displayName", "Salma"}});
  seedDocument(QStringLiteral("teachers/") + mona_,
               Json{{"displayName", "Mona"}, {"photoUrl", "https://example.com/mona.jpg"}});
  std::vector<RuleAttack> attacks{
      {"owner", "create", "post under her claimed key in another spelling", postWith(typed, Json())},
      {"owner", "create", "post under an unclaimed key with a page of a name",
       postWith(PostAuthor{mona_, "nobodys", longName, {}}, Json())},
      {"owner", "create", "post dated by the device", postWith(unclaimed, "2020-01-01T08:00:00")},
      {"owner", "create", "post dated in the past", postWith(unclaimed, Timestamp::fromMicros(5).toJson())},
      {"Sara", "create", "comment with a page of a name", commentWith(json::toStd(longName), serverTime)},
      {"signed out", "create", "comment with a page of a name", commentWith(json::toStd(longName), serverTime)},
      {"Sara", "create", "comment dated by the device", commentWith("Sara", "2020-01-01T08:00:00")},
      {"Sara", "create", "comment with no date",
       [&] {
         Json fields = this->comment(sara_, mona_);
         return doc(commentPath(QStringLiteral("undated"))).set(fields);
       }},
      // A post shows its writer's own name and picture, also under a key nobody claimed.
      {"owner", "create", "post under an unclaimed key in a name not hers", postWith(asThePlatform, Json())},
      {"owner", "create", "post with a picture not her profile's", postWith(withAnothersPicture, Json())},
      {"Sara", "create", "post in Mona's name under an unclaimed key",
       postWith(PostAuthor{sara_, QStringLiteral("nobodys"), QStringLiteral("Mona"), {}}, Json())},
      // Shown with the teacher's tick only when a teacher's account writes it, under its own
      // profile's name and picture.
      {"signed out", "create", "comment as a teacher", commentAs("teacher", "Mona")},
      {"anonymous", "create", "comment as a teacher", commentAs("teacher", "Mona")},
      {"student", "create", "comment as a teacher, without a teacher's profile", commentAs("teacher", "Salma")},
      {"Sara", "create", "comment as a teacher in Mona's name", commentAs("teacher", "Mona")},
      {"unverified", "create", "comment as a teacher in Mona's name", commentAs("teacher", "Mona")},
      {"unverified", "create", "comment as a teacher with Mona's picture",
       commentAs("teacher", "Nada", "https://example.com/mona.jpg")},
      {"Sara", "create", "comment as a teacher in the platform's name", commentAs("teacher", "إدارة المنصة")},
      {"Sara", "create", "comment as a teacher with Mona's picture",
       commentAs("teacher", "Sara", "https://example.com/mona.jpg")},
      {"student", "create", "comment as a student with a teacher's picture",
       commentAs("student", "Salma", "https://example.com/mona.jpg")},
      {"signed out", "create", "comment as a parent with a picture",
       commentAs("parent", "ولي أمر", "https://example.com/mona.jpg")},
  };
  // A student's or parent's comment shows its writer's own student profile's name or the app's
  // name for a writer without one, never a typed one, another's, or the platform's; the claimed
  // mark only beside a teacher's verified claimed name; a grade the sheet offers.
  const Json claimedMark{{"authorNameClaimed", true}};
  const Json ownGrade{{"grade", "فريق الدعم الرسمي"}};
  for (const char *who : {"Sara", "student", "unverified", "anonymous", "signed out"}) {
    attacks.push_back({who, "create", "comment as a student in Mona's name", commentAs("student", "Mona")});
    attacks.push_back(
        {who, "create", "comment as a parent in the platform's name", commentAs("parent", "إدارة المنصة")});
    attacks.push_back({who, "create", "comment under a typed name", commentAs("student", "Omar")});
    attacks.push_back({who, "create", "comment as a student with the claimed mark",
                       commentAs("student", "طالب", Json(), claimedMark)});
    attacks.push_back(
        {who, "create", "comment with a grade of its own", commentAs("student", "طالب", Json(), ownGrade)});
  }
  attacks.push_back({"Sara", "create", "comment as a teacher with the claimed mark, unclaimed",
                     commentAs("teacher", "Sara", Json(), claimedMark)});
  attacks.push_back({"unverified", "create", "comment as a teacher with the claimed mark, unclaimed",
                     commentAs("teacher", "Nada", Json(), claimedMark)});
  expectRefused(attacks, [this](const QString &who) { actAs(who); });
  // The same shapes pass with a name of bounded size and the store's time, and a teacher's
  // account comments as a teacher under its own name and picture, or none.
  actAs(QStringLiteral("owner"));
  EXPECT_EQ(failureCode(postWith(unclaimed, Json())()), QString());
  PostAuthor withOwnPicture = unclaimed;
  withOwnPicture.teacherPhoto = QStringLiteral("https://example.com/mona.jpg");
  EXPECT_EQ(failureCode(postWith(withOwnPicture, Json(), QStringLiteral("pictured"))()), QString());
  EXPECT_EQ(failureCode(commentAs("teacher", "Mona")()), QString());
  EXPECT_EQ(failureCode(commentAs("teacher", "Mona", "https://example.com/mona.jpg")()), QString());
  actAs(QStringLiteral("unverified"));
  EXPECT_EQ(failureCode(commentAs("teacher", "Nada")()), QString()) << "a comment is no voice that others count";
  actAs(QStringLiteral("student"));
  EXPECT_EQ(failureCode(commentAs("student", "Salma")()), QString()) << "a student's comment shows its profile's name";
  actAs(QStringLiteral("signed out"));
  EXPECT_EQ(failureCode(commentWith("طالب", serverTime)()), QString());
  EXPECT_EQ(failureCode(commentAs("parent")()), QString());
  actAs(QStringLiteral("anonymous"));
  EXPECT_EQ(failureCode(commentAs("student", "طالب متفوق")()), QString()) << "a guest comments under the app's name";
  // Under her verified claimed name, the claimed mark beside it.
  seedDocument(QStringLiteral("teachers/") + mona_, Json{{"displayName", "Mona"},
                                                         {"photoUrl", "https://example.com/mona.jpg"},
                                                         {"claimedTeacherName", "Mona"},
                                                         {"isVerified", true}});
  actAs(QStringLiteral("owner"));
  EXPECT_EQ(failureCode(commentAs("teacher", "Mona", Json(), claimedMark)()), QString());
}

// Texts past their limits are refused by the store itself, whoever writes them (the author
// too, bypassing the composer); a text of exactly the limit is stored.
TEST_P(CommunityAttacksTest, OutsizedTextsAreRefusedByTheStore) {
  const PostAuthor mona{mona_, TeachersKey(QStringLiteral("Mona")), QStringLiteral("Mona"), {}};
  const auto publishDraft = [](const PostDraft &d, const PostAuthor &a) {
    return [d, a] { return discard(post_store::publish(d, a)); };
  };
  const auto withPoll = [](const std::string &question, const std::string &option) {
    PostDraft d = draft(QStringLiteral("poll"));
    d.poll = Json{{"question", question},
                  {"options", Json::array({Json{{"text", option}, {"votes", 0}}, Json{{"text", "b"}, {"votes", 0}}})},
                  {"totalVotes", 0}};
    return d;
  };
  PostAuthor longName = mona;
  longName.teacherName = QString(kDisplayNameMaxChars + 1, QLatin1Char('M'));
  const QString over = QString(kPostTextMaxChars + 1, QLatin1Char('x'));
  Json longComment = comment(sara_, mona_);
  longComment["text"] = std::string(kCommentTextMaxChars + 1, 'c');
  Json longAuthor = comment(sara_, mona_);
  longAuthor["authorName"] = std::string(kDisplayNameMaxChars + 1, 'n');
  const std::vector<RuleAttack> attacks{
      {"owner", "create", "teachers_posts/<5001 chars>", publishDraft(draft(over), mona)},
      {"owner", "create", "teachers_posts/<emoji>", publishDraft(draft(emoji(kPostTextMaxChars + 1)), mona)},
      {"owner", "create", "teachers_posts/<long author name>", publishDraft(draft(QStringLiteral("hi")), longName)},
      {"owner", "create", "teachers_posts/<long poll question>",
       publishDraft(withPoll(std::string(kPollQuestionMaxChars + 1, 'q'), "a"), mona)},
      {"owner", "create", "teachers_posts/<long poll option>",
       publishDraft(withPoll("q", std::string(kPollOptionMaxChars + 1, 'o')), mona)},
      {"owner", "update", postPath(), update(postPath(), Json{{"text", json::toStd(over)}})},
      {"owner", "update", postPath() + "(poll)",
       update(postPath(), Json{{"poll",
                                [] {
                                  Json p = pollOf(0, 0, 0);
                                  p["question"] = std::string(kPollQuestionMaxChars + 1, 'q');
                                  return p;
                                }()}})},
      {"Sara", "create", commentPath("<long text>"),
       [=, this] { return discard(post_store::addComment(post_, longComment)); }},
      {"Sara", "create", commentPath("<long name>"),
       [=, this] { return discard(post_store::addComment(post_, longAuthor)); }},
      {"signed out", "create", commentPath("<long text>"),
       [=, this] {
         Json guest = longComment;
         guest["authorUid"] = nullptr;
         return discard(post_store::addComment(post_, guest));
       }},
      // Only the comments sheet's fields, each of bounded size: every reader loads them.
      {"Sara", "create", commentPath("<another field>"),
       [=, this] { return discard(post_store::addComment(post_, withField(sara_, "notes", std::string(100, 'x')))); }},
      {"signed out", "create", commentPath("<another field>"),
       [=, this] { return discard(post_store::addComment(post_, withField({}, "likes", 100))); }},
      {"anonymous", "create", commentPath("<another field>"),
       [=, this] { return discard(post_store::addComment(post_, withField(me(), "pinned", true))); }},
      {"Sara", "create", commentPath("<long grade>"),
       [=, this] {
         return discard(
             post_store::addComment(post_, withField(sara_, "grade", std::string(kDisplayNameMaxChars + 1, 'g'))));
       }},
      {"signed out", "create", commentPath("<long photo link>"),
       [=, this] {
         return discard(post_store::addComment(post_, withField({}, "authorPhotoUrl", std::string(5000, 'p'))));
       }},
      {"Sara", "create", commentPath("<long device id>"),
       [=, this] {
         return discard(post_store::addComment(
             post_, withField(sara_, "authorDeviceId", std::string(kReportShortMaxChars + 1, 'd'))));
       }},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  actAs(QStringLiteral("owner"));
  const QString full = await(post_store::publish(
      withPoll(std::string(kPollQuestionMaxChars, 'q'), std::string(kPollOptionMaxChars, 'o')), mona));
  // Characters are code points, as the online cloud counts them: an emoji is one, not two.
  await(doc(QStringLiteral("teachers_posts/") + full).update(Json{{"text", json::toStd(emoji(kPostTextMaxChars))}}));
  actAs(QStringLiteral("Sara"));
  Json fits = comment(sara_, mona_);
  fits["text"] = std::string(kCommentTextMaxChars, 'c');
  EXPECT_FALSE(await(post_store::addComment(full, fits)).isEmpty());
}

// A post with a code keeps its content apart, under the key of its code: nobody finds, lists,
// writes or removes it but the post's author, a sweep of keys is slowed down, and the post holds
// no form of the code. A reader with the code opens it; the author moves it with the code (a
// poll's votes stay counted through every move) and takes it away with the post.
TEST_P(CommunityAttacksTest, APasscodePostsContentOpensOnlyUnderItsCodesKey) {
  actAs(QStringLiteral("owner"));
  PostDraft guarded = draft(QStringLiteral("Group answers"));
  guarded.passcode = QStringLiteral("Group-7");
  guarded.poll = pollOf(0, 0, 0);
  const QString id = await(
      post_store::publish(guarded, PostAuthor{mona_, TeachersKey(QStringLiteral("Mona")), QStringLiteral("Mona"), {}}));
  const QString path = QStringLiteral("teachers_posts/") + id;
  const QString rightKey = community_post::lockedKey(id, QStringLiteral("group-7"));
  const QString partPath = path + QStringLiteral("/locked/") + rightKey;
  const QString wrongPath =
      path + QStringLiteral("/locked/") + community_post::lockedKey(id, QStringLiteral("group-8"));
  const Json shown = readAsOperator(path).data;
  for (const char *guardedText : {"Group answers", "Hardest unit?", "Group-7", "group-7", "pc_"})
    EXPECT_FALSE(json::dumpText(shown).contains(QString::fromLatin1(guardedText))) << guardedText;
  const Json part = community_post::lockedFields(guarded);
  const auto listParts = [=] { return discard(Cloud::documents().collection(path + QStringLiteral("/locked")).get()); };
  const std::vector<RuleAttack> attacks{
      {"Sara", "list", path + "/locked", listParts},
      {"anonymous", "list", path + "/locked", listParts},
      {"signed out", "list", path + "/locked", listParts},
      {"Sara", "update", partPath, set(partPath, part)},
      {"anonymous", "update", partPath, set(partPath, part)},
      {"signed out", "update", partPath, set(partPath, part)},
      {"Sara", "create", wrongPath, set(wrongPath, part)},
      {"anonymous", "create", wrongPath, set(wrongPath, part)},
      {"signed out", "create", wrongPath, set(wrongPath, part)},
      {"Sara", "remove", partPath, remove(partPath)},
      {"anonymous", "remove", partPath, remove(partPath)},
      {"signed out", "remove", partPath, remove(partPath)},
      {"Sara", "create", "a part under another's post", set(postPath() + QStringLiteral("/locked/") + rightKey, part)},
      {"Sara", "create", "a part of no post", set(QStringLiteral("teachers_posts/none/locked/") + rightKey, part)},
      // The author too keeps to the form: the key is a hash, never the code, and holds the content.
      {"owner", "create", path + "/locked/group-7", set(path + QStringLiteral("/locked/group-7"), part)},
      {"owner", "update", partPath,
       set(partPath,
           [&] {
             Json more = part;
             more["passcode"] = "Group-7";
             return more;
           }())},
      {"owner", "update", partPath,
       set(partPath,
           [&] {
             Json voted = part;
             voted["poll"] = pollOf(5, 0, 5);
             return voted;
           }())},
      // Nobody but the author gives the post's poll its texts back, or takes them away.
      {"Sara", "update", path, update(path, Json{{"poll", pollOf(0, 0, 0)}})},
      {"Sara", "update", path, update(path, Json{{"passcodeSealed", false}, {"text", "open now"}})},
      {"owner", "update", path, update(path, Json{{"poll", pollOf(3, 0, 3)}})},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // Without the code there is nothing to find; with it the part opens, whoever reads.
  for (const char *who : {"Sara", "anonymous", "signed out"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_FALSE(await(doc(wrongPath).get()).exists) << who;
    EXPECT_FALSE(await(post_store::readLocked(id, community_post::lockedKey(id, QStringLiteral("group 7"))))) << who;
    EXPECT_EQ((*await(post_store::readLocked(id, community_post::lockedKey(id, QStringLiteral(" GROUP-7 ")))))["text"],
              "Group answers")
        << who;
  }

  // A reader votes on the opened poll: the count lands on the post, beside the texts apart.
  actAs(QStringLiteral("Sara"));
  runTask(PollService::castVote(id, 1, readAsOperator(path).data["poll"]));
  ASSERT_EQ(readAsOperator(path).data["poll"]["totalVotes"], 1);

  // The author changes the code (the part moves, the votes stay), then clears it (the content and
  // the poll's texts come back to the post, with the vote), and deletes the post with its part.
  actAs(QStringLiteral("owner"));
  const auto asRead = [&] {
    const CommunityPost post = CommunityPost::fromJson(readAsOperator(path).data, id);
    const auto own = await(post_store::readOwnLocked(id));
    return own ? post.withLockedContent(own->second, own->first) : post;
  };
  CommunityPost opened = asRead();
  EXPECT_EQ(opened.lockedKey, rightKey);
  EXPECT_EQ(opened.poll->question, QStringLiteral("Hardest unit?"));
  PostDraft moved = PostDraft::fromPost(opened);
  moved.passcode = QStringLiteral("H8");
  await(post_store::edit(opened, moved, moved.poll));
  EXPECT_FALSE(readAsOperator(partPath).exists);
  const QString newPart = path + QStringLiteral("/locked/") + community_post::lockedKey(id, QStringLiteral("h8"));
  EXPECT_EQ(readAsOperator(newPart).data["text"], "Group answers");
  EXPECT_EQ(readAsOperator(path).data["poll"]["totalVotes"], 1);

  opened = asRead();
  PostDraft cleared = PostDraft::fromPost(opened);
  await(post_store::edit(opened, cleared, cleared.poll));
  const Json open = readAsOperator(path).data;
  EXPECT_FALSE(readAsOperator(newPart).exists);
  EXPECT_EQ(open["text"], "Group answers");
  EXPECT_EQ(open["passcodeSealed"], false);
  EXPECT_EQ(open["poll"]["question"], "Hardest unit?");
  EXPECT_EQ(open["poll"]["options"][1]["votes"], 1);
  EXPECT_EQ(open["poll"]["totalVotes"], 1);

  // Giving it a code again takes the content and the poll's texts away, and keeps the vote.
  PostDraft again = PostDraft::fromPost(CommunityPost::fromJson(open, id));
  again.passcode = QStringLiteral("Group-7");
  await(post_store::edit(CommunityPost::fromJson(open, id), again, again.poll));
  EXPECT_EQ(readAsOperator(path).data["text"], "");
  EXPECT_EQ(readAsOperator(path).data["poll"]["question"], "");
  EXPECT_EQ(readAsOperator(path).data["poll"]["totalVotes"], 1);
  EXPECT_EQ(readAsOperator(partPath).data["poll"]["question"], "Hardest unit?");
  await(post_store::remove(id));
  EXPECT_FALSE(readAsOperator(path).exists);
  EXPECT_FALSE(readAsOperator(partPath).exists);
}

// An older post keeps its content inline and the hash of its code: it still reads, opens with
// its code on the device, and moves to the new form at the author's first edit that names the
// code; a sweep of the new form's keys is slowed down per caller.
TEST_P(CommunityAttacksTest, AnOlderPasscodePostStillOpensAndMovesWithItsAuthorsEdit) {
  const password_hash::Hashed h = password_hash::hash(QStringLiteral("g7"));
  const QString hash = QStringLiteral("pbkdf2$%1$%2$%3")
                           .arg(h.iterations)
                           .arg(QString::fromLatin1(h.saltHex), QString::fromLatin1(h.hashHex));
  seedDocument(QStringLiteral("teachers_posts/older"),
               Json{{"authorUid", json::toStd(mona_)},
                    {"teacherKey", json::toStd(TeachersKey(QStringLiteral("Mona")))},
                    {"teacherName", "Mona"},
                    {"text", "Old answers"},
                    {"passcode", json::toStd(hash)},
                    {"likes", 0},
                    {"commentsCount", 0},
                    {"poll", pollOf(2, 0, 2)}});
  actAs(QStringLiteral("Sara"));
  const CommunityPost older =
      CommunityPost::fromJson(readAsOperator(QStringLiteral("teachers_posts/older")).data, QStringLiteral("older"));
  EXPECT_TRUE(older.hasInlinePasscode());
  EXPECT_FALSE(older.hasLockedContent());
  EXPECT_TRUE(PasscodePostService::verifyAndUnlock(older.id, QStringLiteral(" G7 "), older.passcode));

  actAs(QStringLiteral("owner"));
  // Kept as it is, the code stays the hash's (nothing can name the new form's key without it).
  PostDraft kept = PostDraft::fromPost(older);
  kept.keepStoredPasscode = true;
  kept.text = QStringLiteral("Old answers, edited");
  await(post_store::edit(older, kept, kept.poll));
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers_posts/older")).data["passcode"], json::toStd(hash));
  // Typed again, the code moves the content apart; the poll's votes stay on the post.
  const CommunityPost edited =
      CommunityPost::fromJson(readAsOperator(QStringLiteral("teachers_posts/older")).data, QStringLiteral("older"));
  PostDraft retyped = PostDraft::fromPost(edited);
  retyped.passcode = QStringLiteral("g7");
  await(post_store::edit(edited, retyped, retyped.poll));
  const Json moved = readAsOperator(QStringLiteral("teachers_posts/older")).data;
  EXPECT_TRUE(moved["passcode"].is_null());
  EXPECT_EQ(moved["text"], "");
  EXPECT_EQ(moved["poll"]["totalVotes"], 2);
  EXPECT_EQ(moved["poll"]["options"][0]["votes"], 2);
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers_posts/older/locked/") +
                           community_post::lockedKey(QStringLiteral("older"), QStringLiteral("G7")))
                .data["text"],
            "Old answers, edited");

  // Wrong keys: ten misses a minute per caller, then even the right one waits.
  actAs(QStringLiteral("Huda"));
  QString refusal;
  int misses = 0;
  for (int n = 0; n < 40 && refusal.isEmpty(); ++n) {
    auto outcome = runTask(capture(post_store::readLocked(
        QStringLiteral("older"), community_post::lockedKey(QStringLiteral("older"), QString::number(n)))));
    if (outcome.error)
      refusal = outcome.error->code();
    else
      ++misses;
  }
  EXPECT_EQ(refusal, "resource-exhausted");
  EXPECT_EQ(misses, 10);
}

ON_EVERY_CLOUD_BACKEND(CommunityAttacksTest);

}  // namespace
