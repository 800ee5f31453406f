#include <QDir>
#include <QRegularExpression>

#include "cloud_contract.h"
#include "platform/core/clock.h"
#include "platform/core/folders.h"

class AuthContract : public CloudContract {
 protected:
  // Every state the auth stream delivered, as the uid or "none".
  QStringList states;
  QObject context;
  void listen() {
    auth().authStateChanges(
        &context, [this](const std::optional<CloudUser> &u) { states << (u ? u->uid : QStringLiteral("none")); });
  }
};
ON_EVERY_CLOUD_BACKEND(AuthContract);

TEST_P(AuthContract, SignUpSignOutSignInAndTheStateStream) {
  listen();
  settle();
  EXPECT_EQ(states, QStringList{"none"});

  const CloudUser created = await(auth().createUserWithEmailAndPassword(" Teacher@Example.com ", "secret1"));
  EXPECT_FALSE(created.uid.isEmpty());
  EXPECT_EQ(created.email, QStringLiteral("teacher@example.com"));
  EXPECT_FALSE(created.emailVerified);
  EXPECT_EQ(created.providerIds, QStringList{"password"});
  EXPECT_FALSE(created.isAnonymous);
  EXPECT_EQ(auth().currentUser(), created);

  await(auth().updateDisplayName(QStringLiteral("أ. منى")));
  await(auth().updatePhotoUrl(QStringLiteral("https://example.com/p.jpg")));
  EXPECT_EQ(auth().currentUser()->displayName, QStringLiteral("أ. منى"));
  await(auth().signOut());
  EXPECT_FALSE(auth().currentUser().has_value());

  const CloudUser again = await(auth().signInWithEmailAndPassword("teacher@example.com", "secret1"));
  EXPECT_EQ(again.uid, created.uid);
  EXPECT_EQ(again.displayName, QStringLiteral("أ. منى"));
  EXPECT_EQ(again.photoUrl, QStringLiteral("https://example.com/p.jpg"));
  settle();
  EXPECT_EQ(states, (QStringList{"none", created.uid, "none", created.uid}));

  // A late subscriber gets the present state first.
  QStringList late;
  auth().idTokenChanges(&context,
                        [&](const std::optional<CloudUser> &u) { late << (u ? u->uid : QStringLiteral("none")); });
  settle();
  EXPECT_EQ(late, QStringList{created.uid});
}

TEST_P(AuthContract, FailuresCarryTheirCodes) {
  await(auth().createUserWithEmailAndPassword("a@example.com", "secret1"));
  await(auth().signOut());
  struct Case {
    const char *name;
    std::function<QCoro::Task<CloudUser>()> run;
    const char *code;
  };
  const std::vector<Case> cases = {
      {"taken e-mail", [&] { return auth().createUserWithEmailAndPassword("A@example.com", "another1"); },
       "email-already-in-use"},
      {"short password", [&] { return auth().createUserWithEmailAndPassword("b@example.com", "12345"); },
       "weak-password"},
      {"bad e-mail on sign-up", [&] { return auth().createUserWithEmailAndPassword("not-an-email", "secret1"); },
       "invalid-email"},
      {"bad e-mail on sign-in", [&] { return auth().signInWithEmailAndPassword("a@", "secret1"); }, "invalid-email"},
      {"unknown account", [&] { return auth().signInWithEmailAndPassword("nobody@example.com", "secret1"); },
       "user-not-found"},
      {"wrong password", [&] { return auth().signInWithEmailAndPassword("a@example.com", "Secret1"); },
       "wrong-password"},
      {"empty password", [&] { return auth().signInWithEmailAndPassword("a@example.com", ""); }, "invalid-credential"},
      {"empty Google credential", [&] { return auth().signInWithGoogleCredential("", ""); }, "invalid-credential"},
  };
  for (const Case &c : cases) EXPECT_EQ(failureCode(c.run()), QString::fromLatin1(c.code)) << c.name;
  EXPECT_FALSE(auth().currentUser().has_value());

  const std::vector<std::pair<const char *, std::function<QCoro::Task<>()>>> needUser = {
      {"display name", [&] { return auth().updateDisplayName("x"); }},
      {"verification", [&] { return auth().sendEmailVerification(); }},
      {"reload", [&] { return auth().reload(); }},
      {"delete", [&] { return auth().deleteUser(); }},
  };
  for (const auto &[name, run] : needUser) EXPECT_EQ(failureCode(run()), QStringLiteral("no-current-user")) << name;
  // Signing out with nobody signed in is quiet.
  EXPECT_EQ(failureCode(auth().signOut()), QString());
}

TEST_P(AuthContract, TheVerificationMailMarksTheAccountVerified) {
  await(auth().createUserWithEmailAndPassword("v@example.com", "secret1"));
  await(auth().sendEmailVerification());
  const QDir outbox(Folders::appData() + QStringLiteral("/cloud_outbox"));
  const QStringList mails = outbox.entryList(QDir::Files);
  ASSERT_EQ(mails.size(), 1);
  QFile mail(outbox.filePath(mails.first()));
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("v@example.com")));
  const QString code =
      QRegularExpression(QStringLiteral(u"(?:Verification code|رمز التفعيل): (\\w+)")).match(text).captured(1);
  ASSERT_FALSE(code.isEmpty());

  EXPECT_EQ(failureCode(auth().applyActionCode("not-the-code")), QStringLiteral("invalid-action-code"));
  await(auth().applyActionCode(code));
  EXPECT_FALSE(auth().currentUser()->emailVerified);  // until the account is read again
  await(auth().reload());
  EXPECT_TRUE(auth().currentUser()->emailVerified);
  EXPECT_EQ(failureCode(auth().applyActionCode(code)), QStringLiteral("invalid-action-code"));
}

TEST_P(AuthContract, DeletingNeedsARecentSignIn) {
  const QDateTime start = QDateTime::currentDateTime();
  Clock::setFixedNowForTesting(start);
  await(auth().createUserWithEmailAndPassword("d@example.com", "secret1"));
  Clock::setFixedNowForTesting(start.addSecs(6 * 60));
  EXPECT_EQ(failureCode(auth().deleteUser()), QStringLiteral("requires-recent-login"));
  EXPECT_TRUE(auth().currentUser().has_value());
  await(auth().signInWithEmailAndPassword("d@example.com", "secret1"));
  await(auth().deleteUser());
  EXPECT_FALSE(auth().currentUser().has_value());
  EXPECT_EQ(failureCode(auth().signInWithEmailAndPassword("d@example.com", "secret1")),
            QStringLiteral("user-not-found"));
}

// A guest's writes ask for its account: the signed-in one, else one anonymous account, shared by
// the writes that ask at once; a signed-in account is no guest's.
TEST_P(AuthContract, GuestWritesAtOnceShareOneAnonymousAccount) {
  const auto both = [](Auth &auth) -> QCoro::Task<QStringList> {
    QCoro::Task<CloudUser> first = auth.accountForWriting();
    QCoro::Task<CloudUser> second = auth.accountForWriting();
    const CloudUser a = co_await std::move(first);
    const CloudUser b = co_await std::move(second);
    co_return QStringList{a.uid, b.uid};
  };
  const QStringList uids = runTask(both(auth()));
  ASSERT_TRUE(auth().currentUser() && auth().currentUser()->isAnonymous);
  EXPECT_EQ(uids, (QStringList{auth().currentUser()->uid, auth().currentUser()->uid}));
  EXPECT_FALSE(auth().signedInUser());
  await(auth().signOut());
  const CloudUser mona = await(auth().createUserWithEmailAndPassword("w@example.com", "secret1"));
  EXPECT_EQ(await(auth().accountForWriting()).uid, mona.uid);
  EXPECT_EQ(auth().signedInUser(), mona);
}

TEST_P(AuthContract, AnAnonymousAccountIsAnAccountUntilItSignsOut) {
  listen();
  const CloudUser guest = await(auth().signInAnonymously());
  EXPECT_FALSE(guest.uid.isEmpty());
  EXPECT_TRUE(guest.isAnonymous);
  EXPECT_TRUE(guest.email.isEmpty());
  EXPECT_TRUE(guest.providerIds.isEmpty());
  EXPECT_EQ(auth().currentUser(), guest);
  await(auth().reload());
  EXPECT_TRUE(auth().currentUser()->isAnonymous);

  // The rules bind it by its account id like any other account.
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.path == QStringLiteral("own/") + r.uid; });
  await(db().doc("own/" + guest.uid).set({{"n", 1}}));
  EXPECT_EQ(failureCode(db().doc("own/someone-else").set({{"n", 1}})), QStringLiteral("permission-denied"));
  CloudRules::restrictForTesting({});

  await(auth().signOut());
  EXPECT_FALSE(auth().currentUser().has_value());
  // Signed out, it is gone for this client: the next guest is a new account.
  const CloudUser next = await(auth().signInAnonymously());
  EXPECT_NE(next.uid, guest.uid);
  EXPECT_TRUE(next.isAnonymous);
  settle();
  EXPECT_EQ(states, (QStringList{"none", guest.uid, "none", next.uid}));

  // An e-mail sign-in never reaches an anonymous account.
  await(auth().signOut());
  EXPECT_EQ(failureCode(auth().signInWithEmailAndPassword("anonymous:" + guest.uid, "")),
            QStringLiteral("invalid-email"));
}
