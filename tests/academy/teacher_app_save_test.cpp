// The builder's save, on every backend: two teachers after the same slug (the second is told
// it is taken and writes nothing), the passcode kept out of the public profile, and the
// private passcode document refused to another account, a guest and nobody signed in.
#include <gtest/gtest.h>

#include <QLabel>

#include "academy/teacher_app_config.h"
#include "academy/teacher_app_passcode.h"
#include "academy_screens/teacher_app_builder_page.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/write_batch.h"
#include "platform/core/platform_services.h"
#include "platform/ui/snack_bar.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/cloud_outcome.h"
#include "support/coro.h"
#include "support/rule_attack_table.h"
#include "support/test_root.h"
#include "support/verified_address.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {

const QString kPassword = QStringLiteral("secret1");

// Outside the coroutines: g++ 12 cannot take a braced initialiser inside one.
Json saveTestFields(const char *key, const char *value) { return Json{{key, value}}; }
Json saveTestFields(const char *key, const QString &value) { return Json{{key, json::toStd(value)}}; }

class TeacherAppSaveTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    TeacherAuthService::resetForTesting();
    useBackend();
    SnackBar::resetForTesting();
  }
  void TearDown() override { TeacherAuthService::resetForTesting(); }
  QString signUp(const QString &email, const QString &name) {
    if (Cloud::auth().currentUser()) runTask(TeacherAuthService::signOut());
    const auto profile = runTask(TeacherAuthService::signInWithEmail(email, kPassword, true, name));
    return profile ? profile->uid : QString();
  }
  void actAs(const QString &who) {
    if (Cloud::auth().currentUser()) runTask(Cloud::auth().signOut());
    if (who == QLatin1String("guest")) runTask(Cloud::auth().signInAnonymously());
    if (who == QLatin1String("another"))
      runTask(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("sara@school.eg"), kPassword));
    if (who == QLatin1String("unverified"))
      runTask(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("nada@school.eg"), kPassword));
  }
  // The builder as the signed-in teacher opens it, with a slug and a passcode typed.
  static bool saveWithBuilder(const QString &slug, const QString &passcode) {
    TeacherAppBuilderPage page;
    page.draft().setText(teacher_app_settings::slug, slug);
    page.draft().setText(teacher_app_settings::accessPasscode, passcode);
    return runTask(page.saveConfig(false));
  }
};

TEST_P(TeacherAppSaveTest, ASlugGoesToTheFirstTeacherAndThePasscodeStaysPrivate) {
  const QString mona = signUp(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  ASSERT_TRUE(saveWithBuilder(QStringLiteral("Mr Ahmed!"), QStringLiteral("nile 4455 blue")));
  const Json stored = readAsOperator(QStringLiteral("teachers/") + mona).data;
  EXPECT_EQ(stored["appSlug"], "mr-ahmed");
  EXPECT_EQ(stored["appConfig"]["accessPasscode"], "");
  EXPECT_EQ(stored["appConfig"][teacher_app_config::kPasscodeSealedKey], true);
  EXPECT_FALSE(QString::fromUtf8(json::dump(stored)).contains(QStringLiteral("nile 4455 blue")));
  EXPECT_FALSE(stored["appConfig"].contains("accessPasscodeHash"));
  EXPECT_EQ(readAsOperator(teacher_app_passcode::documentPath(mona)).data["accessPasscode"], "nile 4455 blue");
  EXPECT_EQ(runTask(teacher_app_passcode::load(mona)), QStringLiteral("nile 4455 blue"));
  // What the code opens is found by the code alone, signed in or not.
  actAs(QStringLiteral("signed out"));
  EXPECT_TRUE(runTask(teacher_app_passcode::opens(mona, QStringLiteral(" nile 4455 blue "))));
  EXPECT_FALSE(runTask(teacher_app_passcode::opens(mona, QStringLiteral("nile 4455 blux"))));

  // The second teacher, after the same slug: told it is taken, nothing of hers stored.
  if (Cloud::auth().currentUser()) runTask(Cloud::auth().signOut());
  const QString sara = signUp(QStringLiteral("sara@school.eg"), QStringLiteral("Sara Nabil"));
  EXPECT_FALSE(saveWithBuilder(QStringLiteral("mr-ahmed"), {}));
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral("mr-ahmed")));
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers/") + sara).data.contains("appSlug"));
  EXPECT_EQ(readAsOperator(QStringLiteral("teacher_slugs/mr-ahmed")).data["uid"], json::toStd(mona));

  // Past the app, as if her check had run before Mona's claim: the store refuses her claim and
  // her profile's slug together.
  const QString profilePath = QStringLiteral("teachers/") + sara;
  const QString passcodePath = teacher_app_passcode::documentPath(mona);
  const QString keys = QStringLiteral("teachers/") + mona + QStringLiteral("/app_access_keys");
  const QString forgedKey = teacher_app_passcode::keyPath(mona, QStringLiteral("0000"));
  const std::vector<RuleAttack> attacks{
      {"another", "claim and profile", "teacher_slugs/mr-ahmed",
       [sara, profilePath]() -> QCoro::Task<> {
         WriteBatch batch = Cloud::documents().batch();
         batch.set(Cloud::documents().doc(QStringLiteral("teacher_slugs/mr-ahmed")), saveTestFields("uid", sara));
         batch.set(Cloud::documents().doc(profilePath), saveTestFields("appSlug", "mr-ahmed"), SetOptions::withMerge());
         co_await batch.commit();
       }},
      {"another", "get", passcodePath,
       [passcodePath]() -> QCoro::Task<> { co_await Cloud::documents().doc(passcodePath).get(); }},
      {"another", "set", passcodePath,
       [passcodePath]() -> QCoro::Task<> {
         co_await Cloud::documents().doc(passcodePath).set(saveTestFields("accessPasscode", "1"));
       }},
      {"guest", "get", passcodePath,
       [passcodePath]() -> QCoro::Task<> { co_await Cloud::documents().doc(passcodePath).get(); }},
      {"guest", "set", passcodePath,
       [passcodePath]() -> QCoro::Task<> {
         co_await Cloud::documents().doc(passcodePath).set(saveTestFields("accessPasscode", "1"));
       }},
      {"signed out", "get", passcodePath,
       [passcodePath]() -> QCoro::Task<> { co_await Cloud::documents().doc(passcodePath).get(); }},
      {"signed out", "remove", passcodePath,
       [passcodePath]() -> QCoro::Task<> { co_await Cloud::documents().doc(passcodePath).remove(); }},
      // The keys of the code: nobody lists them to find the code's, nor files or removes one.
      {"another", "list", keys, [keys]() -> QCoro::Task<> { co_await Cloud::documents().collection(keys).get(); }},
      {"guest", "list", keys, [keys]() -> QCoro::Task<> { co_await Cloud::documents().collection(keys).get(); }},
      {"signed out", "list", keys, [keys]() -> QCoro::Task<> { co_await Cloud::documents().collection(keys).get(); }},
      {"another", "create", forgedKey,
       [forgedKey]() -> QCoro::Task<> { co_await Cloud::documents().doc(forgedKey).set(Json::object()); }},
      {"guest", "create", forgedKey,
       [forgedKey]() -> QCoro::Task<> { co_await Cloud::documents().doc(forgedKey).set(Json::object()); }},
      {"another", "remove", teacher_app_passcode::keyPath(mona, QStringLiteral("nile 4455 blue")),
       [mona]() -> QCoro::Task<> {
         co_await Cloud::documents()
             .doc(teacher_app_passcode::keyPath(mona, QStringLiteral("nile 4455 blue")))
             .remove();
       }},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });
  EXPECT_EQ(readAsOperator(QStringLiteral("teacher_slugs/mr-ahmed")).data["uid"], json::toStd(mona));
  EXPECT_EQ(readAsOperator(passcodePath).data["accessPasscode"], "nile 4455 blue");
}

// A link the students' app could not open is refused where the teacher typed it, with the reason;
// nothing is stored until it is mended.
TEST_P(TeacherAppSaveTest, ALinkTheStudentsAppCannotOpenIsRefusedWhenSaved) {
  const QString mona = signUp(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  const struct {
    const TeacherAppText *key;
    const char *typed;
    const char16_t *said;
  } cases[] = {
      {&teacher_app_settings::liveClassUrl, "javascript:alert(1)",
       u"رابط البث المباشر «javascript:alert(1)» لا يُفتح: يُقبل هنا رابط يبدأ بـ https:// فقط."},
      {&teacher_app_settings::introVideoUrl, "youtu.be/abc",
       u"رابط الفيديو التعريفي «youtu.be/abc» ليس رابطاً كاملاً؛ اكتب الرابط كاملاً يبدأ بـ https://"},
      {&teacher_app_settings::liveClassPdfUrl, "file:///etc/passwd",
       u"رابط مذكرة الحصة «file:///etc/passwd» لا يُفتح: يُقبل هنا رابط يبدأ بـ https:// فقط."},
  };
  for (const auto &c : cases) {
    TeacherAppBuilderPage page;
    page.draft().setText(teacher_app_settings::slug, QStringLiteral("mr-ahmed"));
    page.draft().setText(*c.key, QString::fromLatin1(c.typed));
    EXPECT_FALSE(runTask(page.saveConfig(false))) << c.typed;
    ASSERT_TRUE(SnackBar::lastShown());
    EXPECT_EQ(SnackBar::lastShown()->text, QString::fromUtf16(c.said));
    EXPECT_FALSE(readAsOperator(QStringLiteral("teachers/") + mona).data.contains("appSlug")) << c.typed;
  }
  TeacherAppBuilderPage page;
  page.draft().setText(teacher_app_settings::slug, QStringLiteral("mr-ahmed"));
  page.draft().setText(teacher_app_settings::liveClassUrl, QStringLiteral("https://meet.google.com/abc-defg-hij"));
  EXPECT_TRUE(runTask(page.saveConfig(false)));
}

// A hash published by an older version goes at the next save, a new code's key replaces the
// old one's, and a save whose passcode cannot be stored says that the configuration was saved
// and the passcode was not.
TEST_P(TeacherAppSaveTest, ASaveRemovesTheOldHashAndSaysWhatItCouldNotStore) {
  const QString mona = signUp(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  ASSERT_TRUE(saveWithBuilder(QStringLiteral("mr-ahmed"), QStringLiteral("nile 4455 blue")));
  Json stored = readAsOperator(QStringLiteral("teachers/") + mona).data;
  stored["appConfig"]["accessPasscodeHash"] = "pbkdf2-sha256$1000$00$11";
  seedDocument(QStringLiteral("teachers/") + mona, stored);
  ASSERT_TRUE(saveWithBuilder(QStringLiteral("mr-ahmed"), QStringLiteral("palm 7788 road")));
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers/") + mona).data["appConfig"].contains("accessPasscodeHash"));
  EXPECT_TRUE(runTask(teacher_app_passcode::opens(mona, QStringLiteral("palm 7788 road"))));
  EXPECT_FALSE(runTask(teacher_app_passcode::opens(mona, QStringLiteral("nile 4455 blue"))))
      << "the old code opens nothing";

  CloudRules::restrictForTesting(
      [](const RuleRequest &r) { return !r.path.contains(QStringLiteral("/private/")) || !r.newData; });
  EXPECT_FALSE(saveWithBuilder(QStringLiteral("mr-ahmed-2"), QStringLiteral("sand 9900 hill")));
  CloudRules::restrictForTesting({});
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"تم حفظ إعدادات تطبيقك، لكن تعذر حفظ رمز الدخول")))
      << SnackBar::lastShown()->text.toStdString();
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + mona).data["appSlug"], "mr-ahmed-2");
  EXPECT_TRUE(runTask(teacher_app_passcode::opens(mona, QStringLiteral("palm 7788 road")))) << "the earlier code stays";
}

// A code short enough to be guessed online is refused as typed, before anything is saved.
TEST_P(TeacherAppSaveTest, AShortPasscodeIsRefusedAndNothingIsSaved) {
  const QString mona = signUp(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  for (const QString &easy : {QStringLiteral("4455"), QStringLiteral("12345678901234"), QStringLiteral("mr ahmed")}) {
    EXPECT_FALSE(saveWithBuilder(QStringLiteral("mr-ahmed"), easy)) << easy.toStdString();
    ASSERT_TRUE(SnackBar::lastShown());
    EXPECT_EQ(SnackBar::lastShown()->text, teacher_app_passcode::refusal(easy));
  }
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers/") + mona).data.contains("appSlug"));
  EXPECT_FALSE(readAsOperator(teacher_app_passcode::documentPath(mona)).exists);
  EXPECT_EQ(runTask(refusalSentence(teacher_app_passcode::store(mona, QStringLiteral("4455")))),
            teacher_app_passcode::refusal(QStringLiteral("4455")));
  EXPECT_FALSE(readAsOperator(teacher_app_passcode::documentPath(mona)).exists);
}

// A key stored before keys carried the count of their code's characters opens nothing, for
// nobody; the builder asks its teacher for a new code when the stored one is too short, and
// stores one long enough again, so that it opens once more.
TEST_P(TeacherAppSaveTest, AKeyStoredBeforeTheCountOfItsCodeOpensNothing) {
  signUp(QStringLiteral("sara@school.eg"), QStringLiteral("Sara Nabil"));
  verifySignedInAddress();
  signUp(QStringLiteral("nada@school.eg"), QStringLiteral("Nada Ali"));
  const QString mona = signUp(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  struct Case {
    QString code;
    bool retired;  // too short: the teacher is asked for a new one
  };
  for (const Case &c : {Case{QStringLiteral("4455"), true}, Case{QStringLiteral("nile 4455 blue"), false}}) {
    SCOPED_TRACE(c.code.toStdString());
    const QString key = teacher_app_passcode::keyPath(mona, c.code);
    seedDocument(teacher_app_passcode::documentPath(mona), saveTestFields("accessPasscode", c.code));
    seedDocument(key, saveTestFields("createdAt", "2024-03-01T10:00:00Z"));
    std::vector<RuleAttack> attacks;
    for (const char *who : {"another", "unverified", "guest", "signed out"})
      attacks.push_back({who, "get", key, [key]() -> QCoro::Task<> { co_await Cloud::documents().doc(key).get(); }});
    expectRefused(attacks, [this](const QString &who) { actAs(who); });
    EXPECT_FALSE(runTask(teacher_app_passcode::opens(mona, c.code)));

    if (Cloud::auth().currentUser()) runTask(Cloud::auth().signOut());
    ASSERT_TRUE(runTask(TeacherAuthService::signInWithEmail(QStringLiteral("mona@school.eg"), kPassword, false)));
    EXPECT_FALSE(runTask(teacher_app_passcode::opens(mona, c.code))) << "nor for its owner";
    TeacherAppBuilderPage page;
    if (c.retired) {
      ASSERT_TRUE(eventually([&] { return page.findChild<QLabel *>(QStringLiteral("builderPasscodeRetired")); }));
      EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("builderPasscodeRetired"))->text(),
                runTask(teacher_app_passcode::retiredCodeNotice(mona, c.code)));
      ASSERT_TRUE(SnackBar::lastShown());
      EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"رمزاً جديداً")));
      actAs(QStringLiteral("signed out"));
      EXPECT_FALSE(runTask(teacher_app_passcode::opens(mona, c.code)));
    } else {
      ASSERT_TRUE(eventually([&] { return readAsOperator(key).data.contains("codeChars"); }));
      EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("builderPasscodeRetired")), nullptr);
      actAs(QStringLiteral("signed out"));
      EXPECT_TRUE(runTask(teacher_app_passcode::opens(mona, c.code)));
    }
  }

  // Its owner stores no key without the count, nor one of fewer characters.
  actAs(QStringLiteral("signed out"));
  runTask(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("mona@school.eg"), kPassword));
  const QString key = teacher_app_passcode::keyPath(mona, QStringLiteral("palm 7788 road"));
  EXPECT_EQ(failureCode(Cloud::documents().doc(key).set(saveTestFields("createdAt", "2024-03-01T10:00:00Z"))),
            QStringLiteral("permission-denied"));
  EXPECT_EQ(failureCode(Cloud::documents().doc(key).set(Json{{"codeChars", 4}})), QStringLiteral("permission-denied"));
  EXPECT_EQ(failureCode(Cloud::documents().doc(key).set(Json{{"codeChars", "14"}})),
            QStringLiteral("permission-denied"));
}

ON_EVERY_CLOUD_BACKEND(TeacherAppSaveTest);

}  // namespace
