/*
 * Puts an embedded cloud behind the platform services for each test, then clears what eight
 * services hold in memory, before the test and again after it. A simulated restart reuses that
 * same clearing and leaves the cloud and platform installed. Switching accounts signs out first,
 * and the auth tasks are run in place.
 */
#include "device_stores_fixture.h"

#include "community/feed_local_state.h"
#include "dictionary/dictionary_service.h"
#include "dictionary/wordbook_service.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"
#include "services/in_app_notification_service.h"
#include "study_tools/study_tools_service.h"
#include "support/cloud_outcome.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
void resetStores() {
  DeviceStateScope::resetForTesting();
  DictionaryService::resetForTesting();
  WordbookService::resetForTesting();
  StudyToolsService::resetForTesting();
  TeacherGroupsService::resetForTesting();
  SavedPostsService::resetForTesting();
  PasscodePostService::resetForTesting();
  InAppNotificationService::resetForTesting();
}
}  // namespace

void DeviceStoresTest::SetUp() {
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  resetStores();
}

void DeviceStoresTest::TearDown() {
  // The handler captures this fixture, so it is removed before the fixture is destroyed.
  Preferences::setNoticeHandler({});
  resetStores();
}

void DeviceStoresTest::restartStores() { resetStores(); }

void DeviceStoresTest::signIn(const QString &email) {
  signOut();
  Auth &auth = Cloud::auth();
  // A repeated email yields no created value, so the next line signs in with the same password.
  const auto created = runTask(capture(auth.createUserWithEmailAndPassword(email, QStringLiteral("secret1"))));
  if (!created.value) runTask(auth.signInWithEmailAndPassword(email, QStringLiteral("secret1")));
}

void DeviceStoresTest::signOut() {
  if (Cloud::auth().currentUser()) runTask(Cloud::auth().signOut());
}

void DeviceStoresTest::listenForNotices() {
  Preferences::setNoticeHandler([this](const QString &message) { told << message; });
}
