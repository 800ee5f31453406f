/*
 * Checks how the user's role and preferred grade pass between Preferences and the static services
 * that publish them through notifiers. The role and grade cases write a raw preference or call a
 * service, run its task to the end, then compare the notifier's value with the stored keys.
 * Services keep their state between tests, so the fixture resets them before each one, while a
 * reset inside a test stands for a restart or a fresh start. The last test joins three services:
 * saving a quick student profile completes onboarding, and loading it again sets the grade.
 */
#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "support/coro.h"
#include "support/test_root.h"

class RoleAndGradeTest : public PlatformTest {
 protected:
  // StudentAuthService is not reset here; the one test that uses it does that itself.
  void SetUp() override {
    UserRoleService::resetForTesting();
    GradePreferenceService::resetForTesting();
  }
};

// The match is exact: only "teacher" reads as the teacher role, and a capital letter, a leading
// space, an unknown word or an empty text falls back to student.
TEST(UserRoleText, StoredTextReadsAsOneRoleAndWritesBackTheSame) {
  struct Case {
    const char *stored;
    UserRole role;
  };
  for (const Case &c :
       {Case{"teacher", UserRole::teacher}, Case{"student", UserRole::student}, Case{"parent", UserRole::student},
        Case{"Teacher", UserRole::student}, Case{" teacher", UserRole::student}, Case{"", UserRole::student}}) {
    EXPECT_EQ(user_role::fromStored(QString::fromLatin1(c.stored)), c.role) << c.stored;
  }
  for (const UserRole role : {UserRole::student, UserRole::teacher})
    EXPECT_EQ(user_role::fromStored(user_role::toStored(role)), role);
  EXPECT_EQ(user_role::toStored(UserRole::teacher), QStringLiteral("teacher"));
  EXPECT_EQ(user_role::toStored(UserRole::student), QStringLiteral("student"));
}

TEST_F(RoleAndGradeTest, StoredRolesReadAsTeacherOrStudent) {
  struct Case {
    const char *stored;
    UserRole role;
    const char *afterInit;  // what the preference holds afterwards
  };
  // Reading and rewriting are separate outcomes. "parent" reads as student and is also replaced in
  // the store, while "Teacher" reads as student too but stays stored as it was.
  for (const Case &c : {Case{"teacher", UserRole::teacher, "teacher"}, Case{"parent", UserRole::student, "student"},
                        Case{"Teacher", UserRole::student, "Teacher"}, Case{"", UserRole::student, ""}}) {
    Preferences::setString(QStringLiteral("user_app_role"), QString::fromLatin1(c.stored));
    // The service is not reset between cases, so each init has to read the preference again and
    // replace the role left by the case before.
    runTask(UserRoleService::init());
    EXPECT_EQ(UserRoleService::currentRoleNotifier().value(), c.role) << c.stored;
    EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QString::fromLatin1(c.afterInit)) << c.stored;
  }
}

TEST_F(RoleAndGradeTest, OnboardingWritesRoleFlagAndTourTogether) {
  // Declared before the context, so the counter the listener refers to is still alive when the
  // context is destroyed.
  int changes = 0;
  QObject context;
  UserRoleService::currentRoleNotifier().listen(&context, [&] { ++changes; });
  runTask(UserRoleService::completeOnboarding(UserRole::teacher));
  EXPECT_TRUE(UserRoleService::isTeacher());
  EXPECT_EQ(changes, 1);
  Preferences::resetForTesting();  // a restart reads what was written
  EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QStringLiteral("teacher"));
  EXPECT_EQ(Preferences::getBool(QStringLiteral("has_completed_onboarding")), true);
  EXPECT_EQ(Preferences::getBool(QStringLiteral("has_seen_librarian_tour")), true);

  // Only Preferences was reset above. The service still holds the teacher role in memory, so this
  // is a real change back to student.
  runTask(UserRoleService::setRole(UserRole::student));
  EXPECT_TRUE(UserRoleService::isStudent());
  EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QStringLiteral("student"));
  runTask(UserRoleService::resetOnboarding());
  EXPECT_FALSE(UserRoleService::onboardingCompletedNotifier().value());
  EXPECT_EQ(Preferences::getBool(QStringLiteral("has_completed_onboarding")), false);
}

TEST_F(RoleAndGradeTest, PreferredGradeLoadsWithFallbackToTheFirstOption) {
  Preferences::setString(QStringLiteral("user_preferred_grade_id"), QStringLiteral("m2"));
  runTask(GradePreferenceService::init());
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value()->gradeId, QStringLiteral("m2"));
  // A stored value is taken as an option id and is not translated from a curriculum id, so "prep2"
  // does not become "m2". It matches no option and the first one, "s3", replaces the "m2" loaded
  // before.
  Preferences::setString(QStringLiteral("user_preferred_grade_id"), QStringLiteral("prep2"));
  runTask(GradePreferenceService::init());
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value()->gradeId, QStringLiteral("s3"));
}

TEST_F(RoleAndGradeTest, PreferredGradeByCurriculumId) {
  struct Case {
    const char *id;
    const char *option;  // nullptr: unchanged
  };
  // The first case shows that spaces, letter case and the track suffix do not matter: " SEC2_BAC "
  // ends as "s2". "prim4" is close to "primary4" but names no grade, so nothing is set.
  for (const Case &c : {Case{" SEC2_BAC ", "s2"}, Case{"prep1", "m1"}, Case{"primary4", "p4"}, Case{"sec3", "s3"},
                        Case{"kg", "kg"}, Case{"prim4", nullptr}}) {
    // Without this reset the "prim4" case would still see "kg" from the case before it, and the
    // check for an empty grade would fail.
    GradePreferenceService::resetForTesting();
    runTask(GradePreferenceService::setPreferredGradeById(QString::fromLatin1(c.id)));
    const auto &current = GradePreferenceService::currentGradeNotifier().value();
    if (c.option) {
      ASSERT_TRUE(current.has_value()) << c.id;
      EXPECT_EQ(current->gradeId, QString::fromLatin1(c.option)) << c.id;
    } else {
      EXPECT_FALSE(current.has_value()) << c.id;
    }
  }
}

TEST_F(RoleAndGradeTest, StudentGradeSetsNotificationsTeacherGradeLeavesThem) {
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("p5")));
  EXPECT_EQ(Preferences::getString(QStringLiteral("user_preferred_grade_title")),
            QStringLiteral(u"الصف الخامس الابتدائي"));
  EXPECT_EQ(Preferences::getString(QStringLiteral("cached_student_grade")), QStringLiteral(u"الصف الخامس الابتدائي"));
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("notifications_selected_grades")),
            QStringList{QStringLiteral("p5")});

  // The same grade again writes nothing and notifies nobody.
  int changes = 0;
  QObject context;
  GradePreferenceService::currentGradeNotifier().listen(&context, [&] { ++changes; });
  // With the key removed first, any write by the next call would bring it back and be seen.
  // "primary5" resolves to "p5", which is already the current grade.
  Preferences::remove(QStringLiteral("cached_student_grade"));
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("primary5")));
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("cached_student_grade")));

  // The role is written straight to the store without running UserRoleService::init, and that
  // alone has to be enough for setGrade to leave the notification grades at "p5".
  Preferences::setString(QStringLiteral("user_app_role"), QStringLiteral("teacher"));
  runTask(GradePreferenceService::setGrade(GradePreferenceService::allGrades().first()));
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("notifications_selected_grades")),
            QStringList{QStringLiteral("p5")});

  runTask(GradePreferenceService::clearGrade());
  EXPECT_FALSE(GradePreferenceService::currentGradeNotifier().value().has_value());
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("user_preferred_grade_id")));
  // This key was absent after the repeated "p5", so the calls since then put it back, and clearing
  // the grade does not take it away as it does the grade id.
  EXPECT_TRUE(Preferences::containsKey(QStringLiteral("cached_student_grade")));
}

TEST(GradeCatalogueTest, OptionsAndLibraryGrades) {
  ASSERT_EQ(allGradeOptions().size(), 14);
  EXPECT_EQ(allGradeOptions().first().gradeId, QStringLiteral("s3"));
  EXPECT_EQ(allGradeOptions().last().gradeId, QStringLiteral("general"));
  // An assertion rather than an expectation, because the lines below index into the list, up to
  // position 11.
  ASSERT_EQ(libraryGrades().size(), 15);
  EXPECT_EQ(libraryGrades().first().stageColor(), QColor(0x0B, 0x2C, 0x59));  // kindergarten takes the primary look
  EXPECT_EQ(libraryGrades()[11].stageIcon(), QStringLiteral("workspace_premium"));
  // An unknown stage falls back to the same colour as kindergarten. The outer parentheses keep the
  // commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((GradeDef{"x", "x", QStringLiteral("other"), "x"}).stageColor(), QColor(0x0B, 0x2C, 0x59));
}

#include "students/student_auth_service.h"

TEST_F(RoleAndGradeTest, QuickStudentProfileCompletesOnboardingAndSurvivesARestart) {
  StudentAuthService::resetForTesting();
  // Position 7 has to be the "p5" option; the last check of this test fails if the catalogue is
  // reordered.
  const GradeOption p5 = allGradeOptions()[7];
  // A name of spaces counts as no name, so the default display name is used.
  const StudentProfile saved = runTask(StudentAuthService::saveQuickStudentProfile(p5, QStringLiteral("  ")));
  EXPECT_EQ(saved.displayName, QStringLiteral(u"طالب Tarnavelo"));
  EXPECT_TRUE(saved.uid.startsWith(QStringLiteral("local_")));
  EXPECT_TRUE(UserRoleService::onboardingCompletedNotifier().value());
  EXPECT_TRUE(UserRoleService::isStudent());

  // A restart reads the cached profile back and applies its grade.
  Preferences::resetForTesting();
  // Both services forget what they hold in memory, so the uid and the grade checked below can only
  // come from what was saved.
  StudentAuthService::resetForTesting();
  GradePreferenceService::resetForTesting();
  runTask(StudentAuthService::init());
  ASSERT_TRUE(StudentAuthService::currentStudentNotifier().value().has_value());
  EXPECT_EQ(StudentAuthService::currentStudentNotifier().value()->uid, saved.uid);
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value()->gradeId, QStringLiteral("p5"));
}
