// Two teacher accounts on one machine, with the community's services reset for each test.
#pragma once
#include <gtest/gtest.h>

#include "services/device_state_scope.h"
#include "community/feed_local_state.h"
#include "community/locked_post_content.h"
#include "community/teacher_moderation_service.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/platform_services.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/verified_address.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"

class CommunityTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    DeviceStateScope::resetForTesting();
    TeacherModerationService::resetForTesting();
    FeedCacheService::resetForTesting();
    SavedPostsService::resetForTesting();
    PollService::resetForTesting();
    ReportService::resetForTesting();
    PasscodePostService::resetForTesting();
    LockedPostContent::resetForTesting();
  }
  void TearDown() override {
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    TeacherModerationService::resetForTesting();
  }
  // Who an account is when it is made: a teacher with a verified address (the default), one who
  // never verified it, or an account of no teacher (no profile stored; verified).
  enum class Made { verifiedTeacher, unverifiedTeacher, notATeacher };
  // Signs the account in (creating it the first time, as made says) with its teacher profile
  // published; gives its uid.
  QString signIn(const QString &email, const QString &name, Made made = Made::verifiedTeacher) {
    Auth &auth = Cloud::auth();
    if (auth.currentUser()) await(auth.signOut());
    auto created = runTask(capture(auth.createUserWithEmailAndPassword(email, QStringLiteral("secret1"))));
    QString uid = created.value ? created.value->uid
                                : await(auth.signInWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
    if (created.value && made != Made::notATeacher) seedTeacherProfile(uid, name);
    if (created.value && made != Made::unverifiedTeacher) verifySignedInAddress();
    TeacherProfile profile;
    profile.uid = uid;
    profile.displayName = name;
    TeacherAuthService::currentProfileNotifier().set(made == Made::notATeacher ? std::nullopt : std::optional(profile));
    return uid;
  }
  void signOut() {
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
  }
  // A guest's anonymous account, in place of whoever was signed in.
  void signInAsGuest() {
    signOut();
    await(Cloud::auth().signInAnonymously());
  }
  static QString denied() { return QStringLiteral("permission-denied"); }
  // What a task failed with (a refusal's sentence or a cloud error's text); empty when it did not.
  template <typename T>
  static QString refusalOf(QCoro::Task<T> task) {
    return runTask([](QCoro::Task<T> t) -> QCoro::Task<QString> {
      try {
        co_await std::move(t);
      } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
      }
      co_return QString();
    }(std::move(task)));
  }
};
