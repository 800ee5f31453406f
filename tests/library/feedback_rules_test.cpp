// Book requests and broken-link reports under the app's rules: anyone may send one, and no
// account, not even its sender, reads, changes or deletes what was sent. Published files are
// read by anyone and written by no account, a guest's anonymous account included, on every
// backend.
#include <gtest/gtest.h>

#include "platform/cloud/cloud_app.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

namespace {

class FeedbackRulesTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override { useBackend(); }
  QString signIn(const QString &email) {
    Auth &auth = Cloud::auth();
    if (auth.currentUser()) await(auth.signOut());
    return await(auth.createUserWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }
};

TEST_P(FeedbackRulesTest, WhatWasSentIsNobodysToReadOrChange) {
  const QString denied = QStringLiteral("permission-denied");
  for (const QString &collection : {QStringLiteral("book_requests"), QStringLiteral("broken_links")}) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    const bool books = collection == QLatin1String("book_requests");
    const char *text = books ? "request" : "postTitle";
    const Json status{{"status", books ? "new" : "pending"}};
    // Signed out, a pupil may still send.
    await(Cloud::documents().collection(collection).add(Json{{text, "anonymous"}, {"status", status["status"]}}));

    const QString mona = signIn(collection + QStringLiteral("-mona@school.eg"));
    const DocumentReference hers =
        await(Cloud::documents()
                  .collection(collection)
                  .add(Json{{text, "Grammar book"}, {"status", status["status"]}, {"senderUid", mona.toStdString()}}));
    EXPECT_EQ(failureCode(hers.get()), denied) << collection.toStdString();  // the sender too

    signIn(collection + QStringLiteral("-sara@school.eg"));
    EXPECT_EQ(failureCode(hers.get()), denied) << collection.toStdString();
    EXPECT_EQ(failureCode(hers.update(Json{{text, "changed"}})), denied) << collection.toStdString();
    EXPECT_EQ(failureCode(hers.set(Json{{text, "replaced"}})), denied) << collection.toStdString();
    EXPECT_EQ(failureCode(hers.remove()), denied) << collection.toStdString();
    EXPECT_EQ(failureCode(Cloud::documents().collection(collection).get()), denied) << collection.toStdString();
    await(Cloud::auth().signOut());
    await(Cloud::auth().signInAnonymously());
    EXPECT_EQ(failureCode(hers.get()), denied) << collection.toStdString() << ", a guest's account";
    EXPECT_EQ(failureCode(hers.remove()), denied) << collection.toStdString() << ", a guest's account";
    EXPECT_EQ(readAsOperator(collection + QLatin1Char('/') + hers.id()).data[text], "Grammar book")
        << collection.toStdString();
  }
}

TEST_P(FeedbackRulesTest, PublishedFilesAreReadByAnyoneAndWrittenByNoAccount) {
  const QString denied = QStringLiteral("permission-denied");
  seedDocument(QStringLiteral("posts/p7"), Json{{"title", "Grammar booklet"}});
  const DocumentReference file = Cloud::documents().doc(QStringLiteral("posts/p7"));
  EXPECT_EQ(await(file.get()).data["title"], "Grammar booklet") << "signed out";
  signIn(QStringLiteral("reader@school.eg"));
  EXPECT_EQ(await(file.get()).data["title"], "Grammar booklet");
  EXPECT_EQ(failureCode(file.update(Json{{"title", "changed"}})), denied);
  EXPECT_EQ(failureCode(file.remove()), denied);
  EXPECT_EQ(failureCode(Cloud::documents().doc(QStringLiteral("posts/new")).set(Json{{"title", "mine"}})), denied);
  EXPECT_EQ(failureCode(Cloud::documents().collection(QStringLiteral("posts")).get()), denied) << "no listing";
  await(Cloud::auth().signOut());
  await(Cloud::auth().signInAnonymously());
  EXPECT_EQ(await(file.get()).data["title"], "Grammar booklet") << "a guest's account";
  EXPECT_EQ(failureCode(file.update(Json{{"title", "changed"}})), denied) << "a guest's account";
  EXPECT_EQ(failureCode(Cloud::documents().doc(QStringLiteral("posts/new")).set(Json{{"title", "mine"}})), denied)
      << "a guest's account";
}

ON_EVERY_CLOUD_BACKEND(FeedbackRulesTest);

}  // namespace
