// Two accounts and a guest on one computer: each store the app keeps for a person gives each of
// them their own values through its public interface, carries nothing over at a sign-in or
// sign-out, and the values stored before keys were kept per account go to the account signed in
// when this version first ran, or stay with the device.
#include <QSet>
#include <functional>

#include "assignments/custom_teacher_bank_service.h"
#include "booking/my_bookings_store.h"
#include "classroom_prep/prep_studio_settings.h"
#include "community/feed_local_state.h"
#include "device_stores_fixture.h"
#include "dictionary/dictionary_service.h"
#include "dictionary/wordbook_service.h"
#include "free_exam/free_exam_storage_service.h"
#include "games/game_stars_store.h"
#include "library/library_favorites.h"
#include "library/reader_memory.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/preferences.h"
#include "library/library_preference_keys.h"
#include "services/device_state_scope.h"
#include "students/activity_log_service.h"
#include "students/parent_follow_up.h"
#include "studio/teacher_studio_preferences.h"
#include "study_tools/study_planner.h"
#include "study_tools/study_tools_service.h"
#include "support/coro.h"
#include "support/waits.h"
#include "teacher_accounts/center_schedule.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/school_timetable_service.h"

namespace {

// One store as a person uses it: `write` leaves the person's mark (1 the guest, 2 and 3 the two
// accounts), `read` gives what the store shows now.
struct PersonalStore {
  // Names the store in the "name=value" lines that shown() and expected() compare, so a mismatch
  // tells which store it was.
  const char *name;
  std::function<void(int who)> write;
  std::function<QString()> read;
};

// Stores that hold only a number save the person's number itself and turn it back into this text
// on reading, so the rows compare alike: 2 becomes "who2".
QString mark(int who) { return QStringLiteral("who%1").arg(who); }

QString joined(const QStringList &list) { return list.join(QLatin1Char(',')); }

// The list is built afresh on each call and its lambdas hold no state, so whoever is signed in
// when a lambda runs decides whose values it touches. The fixed order of the rows lets shown() and
// expected() be compared entry by entry.
QList<PersonalStore> personalStores() {
  return {
      {"bookings",
       [](int who) {
         runTask(MyBookingsStore::save(Json{{"ref", json::toStd(mark(who))}}));
       },
       [] {
         QStringList refs;
         for (const Json &entry : MyBookingsStore::loadLocal()) refs << json::string(entry, "ref");
         return joined(refs);
       }},
      {"question bank",
       [](int who) {
         CustomTeacherQuestion question;
         question.prompt = mark(who);
         runTask(CustomTeacherBankService::saveQuestions({question}));
       },
       [] {
         QStringList prompts;
         for (const CustomTeacherQuestion &q : CustomTeacherBankService::readBank().questions) prompts << q.prompt;
         return joined(prompts);
       }},
      {"game stars", [](int who) { GameStarsStore::saveBest(QStringLiteral("p4"), 1, QStringLiteral("wheel"), who); },
       [] {
         // A game without a saved result is missing from the map and value() gives 0, which reads
         // as no mark.
         const int stars = GameStarsStore::load(QStringLiteral("p4"), 1).value(QStringLiteral("wheel"));
         return stars ? mark(stars) : QString();
       }},
      {"wordbook",
       [](int who) { runTask(WordbookService::saveWord(WordbookItem::create(mark(who), QStringLiteral(u"كلمة")))); },
       [] {
         QStringList words;
         for (const WordbookItem &item : runTask(WordbookService::getWords())) words << item.word;
         return joined(words);
       }},
      {"dictionary favourites", [](int who) { runTask(DictionaryService::toggleFavorite(mark(who))); },
       [] { return joined(DictionaryService::favoritesNotifier().value()); }},
      {"dictionary history", [](int who) { runTask(DictionaryService::addToHistory(mark(who))); },
       [] { return joined(DictionaryService::historyNotifier().value()); }},
      {"exam target", [](int who) { runTask(StudyToolsService::selectExam(who)); },
       [] {
         const auto index = StudyToolsService::selectedExamIndex();
         return index ? mark(*index) : QString();
       }},
      {"focus periods",
       [](int who) {
         // The mark is the number of sessions, so the count must start at zero for each person:
         // one session carried over from the guest would turn Mona's two into three and read as
         // "who3".
         for (int i = 0; i < who; ++i) runTask(StudyToolsService::recordCompletedSession());
       },
       [] {
         const int done = StudyToolsService::completedSessionsToday();
         return done ? mark(done) : QString();
       }},
      {"planner",
       [](int who) {
         // toggleStep() works on the list its caller read, so the current ticks are loaded first;
         // ticks left by another person would then show beside the new mark.
         QStringList ticked = StudyPlanner::loadProgress();
         StudyPlanner::toggleStep(ticked, mark(who));
       },
       [] { return joined(StudyPlanner::loadProgress()); }},
      {"saved posts", [](int who) { runTask(SavedPostsService::toggleSave(mark(who), Json::object())); },
       [] {
         QStringList ids;
         for (const Json &post : runTask(SavedPostsService::getSavedPosts())) ids << json::string(post, "docId");
         return joined(ids);
       }},
      {"free exam draft",
       [](int who) {
         FreeExamProject project = FreeExamProject::blank();
         project.projectName = mark(who);
         FreeExamStorageService::writeDraft(project);
       },
       [] {
         const auto draft = FreeExamStorageService::readDraft();
         return draft ? draft->projectName : QString();
       }},
      {"groups ledger",
       [](int who) {
         TeacherGroup group;
         group.id = mark(who);
         runTask(TeacherGroupsService::saveGroups({group}));
       },
       [] {
         QStringList ids;
         for (const TeacherGroup &group : TeacherGroupsService::readLedger().groups) ids << group.id;
         return joined(ids);
       }},
      {"groups offered to the centre schedule",
       [](int who) {
         // Writes the same ledger as the row before, with the same single group, to check the
         // second reader of it: the centre schedule's own loadGroups().
         TeacherGroup group;
         group.id = mark(who);
         runTask(TeacherGroupsService::saveGroups({group}));
       },
       [] {
         QStringList ids;
         for (const ScheduleGroup &group : center_schedule::loadGroups()) ids << group.id;
         return joined(ids);
       }},
      {"school timetable",
       [](int who) {
         SchoolTimetableSlot slot;
         slot.classLabel = mark(who);
         runTask(SchoolTimetableService::saveSlots({slot}));
       },
       [] {
         QStringList labels;
         for (const SchoolTimetableSlot &slot : SchoolTimetableService::readTimetable().periods)
           labels << slot.classLabel;
         return joined(labels);
       }},
      {"studio track and lesson",
       [](int who) { TeacherStudioPreferences::saveNextLesson(QStringLiteral("prep1"), who, 1); },
       [] {
         // A lesson taken from the schedule is not one this person saved, so it counts as no mark;
         // the saved one carries the mark as its unit number.
         const StudioNextLesson next = TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("prep1"));
         return next.fromSchedule ? QString() : mark(next.unitNumber);
       }},
      {"printed school name", [](int who) { PrepStudioSettings::saveSchoolName(mark(who)); },
       [] { return PrepStudioSettings::load(QString()).schoolName; }},
      {"study activity", [](int who) { ActivityLogService::log(mark(who), QStringLiteral("tool")); },
       [] {
         QStringList titles;  // the wordbook logs its words too
         for (const ActivityEntry &entry : ActivityLogService::getLogs())
           if (entry.type == QLatin1String("tool")) titles << entry.title;
         return joined(titles);
       }},
      {"linked children",
       [](int who) {
         ParentFollowUp::saveRefs({{mark(who), QStringLiteral("ST-1000")}});
       },
       [] {
         QStringList slugs;
         for (const LinkedChildRef &ref : ParentFollowUp::loadRefs()) slugs << ref.teacherSlug;
         return joined(slugs);
       }},
      {"library favourites", [](int who) { LibraryFavorites::save({mark(who)}); },
       [] { return joined(LibraryFavorites::load().values()); }},
      {"reading place", [](int who) { ReaderMemory::savePage(QStringLiteral("/b.pdf"), mark(who), who, 9); },
       [] {
         // The guest's mark is page 1, so the number alone cannot show that something was saved;
         // for that page isStored() decides. Pages 2 and 3 are enough by themselves.
         const int page = ReaderMemory::savedPage(QStringLiteral("/b.pdf"));
         return page > 1 || library_preferences::lastReadPage.isStored() ? mark(page) : QString();
       }},
      {"online exam name", [](int who) { OnlineExamService::saveStudentProfile(QStringLiteral("A"), mark(who)); },
       [] { return OnlineExamService::loadSavedStudentProfile().name; }},
  };
}

class AccountsOnOneComputerTest : public DeviceStoresTest {
 protected:
  // What every store shows, by its name.
  static QStringList shown() {
    QStringList out;
    for (const PersonalStore &store : personalStores()) out << QString::fromLatin1(store.name) + '=' + store.read();
    return out;
  }
  // expected(0) stands for a person who has stored nothing: each line ends at the equals sign, as
  // in "bookings=".
  static QStringList expected(int who) {
    QStringList out;
    for (const PersonalStore &store : personalStores())
      out << QString::fromLatin1(store.name) + '=' + (who ? mark(who) : QString());
    return out;
  }
  // Meant to run once per person in a test: the focus periods add up, so a second round for Mona
  // would give four sessions instead of two and no longer match her mark.
  static void writeAll(int who) {
    for (const PersonalStore &store : personalStores()) store.write(who);
  }
};

TEST_F(AccountsOnOneComputerTest, EachPersonFindsOnlyTheirOwnValuesAndNothingIsCarriedOver) {
  // The dictionary rows read lists held in memory, so the service is initialised before the first
  // write and read.
  runTask(DictionaryService::init());
  writeAll(1);  // nobody signed in: the device's own values
  EXPECT_EQ(shown(), expected(1));

  signIn(QStringLiteral("mona@school.eg"));
  EXPECT_EQ(shown(), expected(0)) << "the guest's values do not follow Mona in";
  // Mona's values are written while the guest's are still stored, so a store with one shared key
  // would lose the guest's here and fail after the sign-out below.
  writeAll(2);
  EXPECT_EQ(shown(), expected(2));

  signIn(QStringLiteral("sara@school.eg"));
  EXPECT_EQ(shown(), expected(0)) << "Sara finds nothing of Mona's";
  writeAll(3);
  EXPECT_EQ(shown(), expected(3));

  signOut();
  EXPECT_EQ(shown(), expected(1)) << "signing out carries nothing of Sara's to the device";

  // Each finds their own again, also after a restart of the services that hold stores in memory.
  Preferences::flush();
  // The flush comes before this: the reset makes the preferences read their file again, and the
  // values checked below must have reached it by then.
  Preferences::resetForTesting();
  DictionaryService::resetForTesting();
  StudyToolsService::resetForTesting();
  // Run with nobody signed in, so the lists in memory start as the guest's and the sign-ins that
  // follow have to replace them.
  runTask(DictionaryService::init());
  signIn(QStringLiteral("mona@school.eg"));
  EXPECT_EQ(shown(), expected(2));
  signIn(QStringLiteral("sara@school.eg"));
  EXPECT_EQ(shown(), expected(3));
}

TEST_F(AccountsOnOneComputerTest, TheBadgesAndListsScreensWatchFollowTheAccount) {
  runTask(DictionaryService::init());
  // After the three changes below, only the account change may move the notifiers; the test calls
  // nothing that would reload them.
  runTask(WordbookService::ensureInitialized());
  runTask(SavedPostsService::init());
  runTask(WordbookService::saveWord(WordbookItem::create(QStringLiteral("cat"), QStringLiteral(u"قطة"))));
  runTask(DictionaryService::toggleFavorite(QStringLiteral("cat")));
  runTask(SavedPostsService::toggleSave(QStringLiteral("p1"), Json::object()));
  signIn(QStringLiteral("mona@school.eg"));
  // All three have to be empty in the same check; a single one still showing the guest's word or
  // post keeps the wait going.
  const auto cleared = [] {
    return WordbookService::wordbookCountNotifier().value() == 0 &&
           DictionaryService::favoritesNotifier().value().isEmpty() &&
           SavedPostsService::savedIdsNotifier().value().isEmpty();
  };
  // The notifiers may follow the sign-in a little later, so the test waits for them instead of
  // comparing at once.
  ASSERT_TRUE(eventually(cleared));
  signOut();
  ASSERT_TRUE(eventually([] {
    return WordbookService::wordbookCountNotifier().value() == 1 &&
           DictionaryService::favoritesNotifier().value() == QStringList{QStringLiteral("cat")} &&
           SavedPostsService::savedIdsNotifier().value() == QStringList{QStringLiteral("p1")};
  }));
}

TEST_F(AccountsOnOneComputerTest, ValuesStoredBeforeGoToTheAccountSignedInFirstElseStayWithTheDevice) {
  // As an earlier version left them: under the device's keys, with Mona signed in when this
  // version first runs.
  signIn(QStringLiteral("mona@school.eg"));
  // Written through Preferences with the bare keys, past the stores, so the values land where no
  // account is named although Mona is signed in.
  Preferences::setString(MyBookingsStore::preferenceKey, QStringLiteral(R"([{"ref":"BK-OLD"}])"));
  Preferences::setStringList(QStringLiteral("study_planner_completed_v1"), {QStringLiteral("ph_1")});
  Preferences::setString(TeacherGroupsService::ledgerKey, QStringLiteral(R"([{"id":"grp_old"}])"));

  // Reading is what makes a store take the old value over. The ledger is not read while Mona is
  // signed in here, which is why it is still the device's after the sign-out below.
  const auto bookings = [] { return MyBookingsStore::loadLocal().size(); };
  EXPECT_EQ(bookings(), 1);  // Mona was the one using the computer: her stores take them over
  EXPECT_EQ(StudyPlanner::loadProgress(), QStringList{QStringLiteral("ph_1")});
  signIn(QStringLiteral("sara@school.eg"));
  EXPECT_EQ(bookings(), 0);
  EXPECT_TRUE(TeacherGroupsService::readLedger().groups.isEmpty()) << "nobody takes anything over any more";
  signOut();
  EXPECT_EQ(bookings(), 0) << "what Mona took is hers alone";
  EXPECT_EQ(TeacherGroupsService::readLedger().groups.size(), 1) << "what she did not take stays with the device";
  signIn(QStringLiteral("mona@school.eg"));
  EXPECT_EQ(bookings(), 1);
  // Mona was the first account, yet coming back does not give her the ledger: the chance to take
  // it over has passed.
  EXPECT_TRUE(TeacherGroupsService::readLedger().groups.isEmpty());
}

TEST_F(AccountsOnOneComputerTest, WithNobodySignedInAtTheFirstRunEverythingStaysWithTheDevice) {
  Preferences::setString(MyBookingsStore::preferenceKey, QStringLiteral(R"([{"ref":"BK-OLD"}])"));
  // This first read happens with nobody signed in, so it settles the value as the device's, and
  // Mona's later sign-in finds nothing to take over.
  EXPECT_EQ(MyBookingsStore::loadLocal().size(), 1);
  signIn(QStringLiteral("mona@school.eg"));
  EXPECT_TRUE(MyBookingsStore::loadLocal().isEmpty());
  // An account's keys carry a prefix of their own, so Mona's read looks under another key than the
  // device's.
  EXPECT_EQ(DeviceStateScope::key(QStringLiteral("k")).startsWith(QStringLiteral("acct_")), true);
  signOut();
  // The device's value was neither moved nor emptied by her sign-in and read.
  EXPECT_EQ(MyBookingsStore::loadLocal().size(), 1);
}

}  // namespace
