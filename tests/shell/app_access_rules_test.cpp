// The rules start-up installs for every collection the app keeps (the test root installs the
// same set), through the public cloud API with two accounts, a guest's anonymous account and
// nobody signed in; the attacks run on every backend.
#include <gtest/gtest.h>

#include <string>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "shell/app_access_rules.h"
#include "shell/startup_sequence.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

namespace {

class AppAccessRulesTest : public PlatformTest {
 protected:
  QString signUp(const QString &email) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    return await(Cloud::auth().createUserWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }
  DocumentReference doc(const QString &path) { return Cloud::documents().doc(path); }
  QString getCode(const QString &path) { return failureCode(doc(path).get()); }
  QString setCode(const QString &path) { return failureCode(doc(path).set(Json{{"n", 1}}, SetOptions::withMerge())); }
  static QString denied() { return QStringLiteral("permission-denied"); }
  static Json telemetryEvent() { return Json{{"date", "2026-12-15"}, {"event", "tab_teacher_studio"}}; }
};

class AppAccessAttacksTest : public AppAccessRulesTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override { useBackend(); }
};

TEST_P(AppAccessAttacksTest, AStudentProfileIsItsOwnAccountsOnlyAndHoldsOnlyItsKeys) {
  const QString omar = signUp(QStringLiteral("omar@b.c"));
  const QString omarProfile = QStringLiteral("students/") + omar;
  const auto write = [&](const Json &fields, bool merge = true) {
    return failureCode(merge ? doc(omarProfile).set(fields, SetOptions::withMerge()) : doc(omarProfile).set(fields));
  };
  // A role or grant, or any key the profile does not list, is refused on the first write and on
  // every later one.
  const Json slipped[] = {Json{{"role", "admin"}}, Json{{"isPlatformAdmin", true}}, Json{{"n", 1}}};
  for (const Json &extra : slipped) {
    Json profile{{"uid", omar.toStdString()}, {"displayName", "Omar"}};
    profile.update(extra);
    EXPECT_EQ(write(profile, false), denied()) << "created with " << extra.dump();
  }
  EXPECT_EQ(write(Json{{"uid", omar.toStdString()}, {"displayName", "Omar"}, {"gradeId", "g3"}}, false), QString());
  EXPECT_EQ(write(Json{{"parentPhone", "01001234567"}, {"myBookings", Json::object()}}), QString());
  for (const Json &extra : slipped) EXPECT_EQ(write(extra), denied()) << "added " << extra.dump();
  EXPECT_EQ(getCode(omarProfile), QString());

  const Json name{{"displayName", "Laila"}};
  signUp(QStringLiteral("laila@b.c"));
  EXPECT_EQ(getCode(omarProfile), denied());
  EXPECT_EQ(write(name), denied());
  EXPECT_EQ(failureCode(Cloud::documents().collection(QStringLiteral("students")).get()), denied());
  await(Cloud::auth().signOut());
  EXPECT_EQ(getCode(omarProfile), denied());
  EXPECT_EQ(write(name), denied()) << "signed out";
  const QString guest = await(Cloud::auth().signInAnonymously()).uid;
  EXPECT_EQ(getCode(omarProfile), denied()) << "a guest's account";
  EXPECT_EQ(write(name), denied()) << "a guest's account";
  EXPECT_EQ(failureCode(doc(QStringLiteral("students/") + guest).set(Json{{"uid", guest.toStdString()}})), denied())
      << "a guest's own profile";
}

TEST_P(AppAccessAttacksTest, CountersAreWrittenByAnyCopyCatalogueReadByAnyoneTheRestRefused) {
  seedDocument(QStringLiteral("catalog_chunks/primary"), Json{{"items", Json::array()}});
  int sent = 0;
  for (const char *who : {"signed out", "anonymous", "signed in"}) {
    SCOPED_TRACE(who);
    if (who == std::string("anonymous")) await(Cloud::auth().signInAnonymously());
    if (who == std::string("signed in")) signUp(QStringLiteral("reader@b.c"));
    const QString event = QStringLiteral("app_telemetry/daily_2026-12-15/events/e") + QString::number(++sent);
    EXPECT_EQ(failureCode(doc(event).set(telemetryEvent())), QString());
    EXPECT_EQ(getCode(event), denied());
    EXPECT_EQ(failureCode(doc(event).remove()), denied());
    EXPECT_EQ(getCode(QStringLiteral("catalog_chunks/primary")), QString());
    EXPECT_EQ(getCode(QStringLiteral("catalog_meta/recent")), QString());
    EXPECT_EQ(setCode(QStringLiteral("catalog_chunks/primary")), denied());
    // A collection no area names, and stored files, which no area uses yet.
    EXPECT_EQ(setCode(QStringLiteral("unnamed/x")), denied());
    EXPECT_EQ(getCode(QStringLiteral("unnamed/x")), denied());
    EXPECT_EQ(failureCode(
                  Cloud::files().putBytes(QStringLiteral("unnamed/a.txt"), "x", QStringLiteral("text/plain")).result()),
              QStringLiteral("unauthorized"));
  }
}

TEST_F(AppAccessRulesTest, StartUpInstallsTheAppRules) {
  CloudRules::resetForTesting();
  const DocumentReference event = doc(QStringLiteral("app_telemetry/daily_2026-12-15/events/e1"));
  EXPECT_EQ(failureCode(event.set(telemetryEvent())), denied());
  StartupSteps steps = StartupSteps::defaults();
  steps.initStudentAuth = [] { return []() -> QCoro::Task<> { co_return; }(); };
  steps.initModeration = steps.initStudentAuth;
  steps.backgroundInits.clear();
  runTask(StartupSequence::run(steps));
  EXPECT_EQ(failureCode(event.set(telemetryEvent())), QString());
  EXPECT_EQ(setCode(QStringLiteral("unnamed/x")), denied());
}

ON_EVERY_CLOUD_BACKEND(AppAccessAttacksTest);

}  // namespace
