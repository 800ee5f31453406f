// Every store that keeps a person's values, read through its public interface after the value
// was damaged: cut short, of the wrong kind, one bad entry among good ones, or 5 MB long. What the
// reader cannot use is kept aside (the damaged value's mark is found there), the good entries
// stay, and the user is told once.
#include <QSet>
#include <algorithm>
#include <functional>

#include "assignments/custom_teacher_bank_service.h"
#include "assignments/interactive_assignment_service.h"
#include "booking/my_bookings_store.h"
#include "community/feed_local_state.h"
#include "community_screens/post_actions.h"
#include "device_stores_fixture.h"
#include "dictionary/dictionary_service.h"
#include "dictionary/wordbook_service.h"
#include "dictionary_screens/spoken_vocab_card.h"
#include "free_exam/free_exam_storage_service.h"
#include "games/game_stars_store.h"
#include "library/reader_memory.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/in_app_notification_service.h"
#include "students/activity_log_service.h"
#include "students/parent_follow_up.h"
#include "studio/teacher_studio_preferences.h"
#include "study_tools/study_planner.h"
#include "study_tools/study_tools_service.h"
#include "support/coro.h"
#include "support/stored_values.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/school_timetable_service.h"

namespace {

// The mark every damaged value carries, so that what was kept aside can be recognised.
const char *const kMark = "MARK";

struct DamageableStore {
  const char *name;
  QString key;             // as nobody signed in stores it
  QByteArray oneBadEntry;  // good entries around one that cannot be read (empty: a single value)
  QString good;            // what the reader gives of oneBadEntry
  std::function<QString()> read;
  bool tellsUser = true;  // false where the store's own screen tells (the builder's draft)
};

QString sortedJoin(QStringList list) {
  list.sort();
  return list.join(QLatin1Char(','));
}

QString studioUsage() {
  QStringList counts;
  for (const auto &[id, count] : TeacherStudioPreferences::loadUsageCounts())
    counts << id + ':' + QString::number(count);
  return sortedJoin(counts);
}

QList<DamageableStore> damageableStores() {
  return {
      {"bookings", MyBookingsStore::preferenceKey, R"("[{\"ref\":\"A\"},\"MARK\",{\"ref\":\"B\"}]")", "A,B",
       [] {
         QStringList refs;
         for (const Json &entry : MyBookingsStore::loadLocal()) refs << json::string(entry, "ref");
         return sortedJoin(refs);
       }},
      {"assignments cache", InteractiveAssignmentService::cacheKey,
       R"("[{\"code\":\"A\"},{\"code\":\"MARK\",\"results\":\"MARK\"},{\"code\":\"B\"}]")", "A,B",
       [] {
         QStringList codes;
         for (const InteractiveAssignmentData &a : InteractiveAssignmentService::readLocal().assignments)
           codes << a.code;
         return sortedJoin(codes);
       }},
      {"question bank", CustomTeacherBankService::storageKey,
       R"("[{\"prompt\":\"A\"},{\"prompt\":\"MARK\",\"options\":\"MARK\"},{\"prompt\":\"B\"}]")", "A,B",
       [] {
         QStringList prompts;
         for (const CustomTeacherQuestion &q : CustomTeacherBankService::readBank().questions) prompts << q.prompt;
         return sortedJoin(prompts);
       }},
      {"game stars",
       GameStarsStore::key(QStringLiteral("p4"), 1, QStringLiteral("wheel")),
       {},
       {},
       [] { return QString::number(GameStarsStore::load(QStringLiteral("p4"), 1).value(QStringLiteral("wheel"))); }},
      {"wordbook", QStringLiteral("vespra_wordbook_v2"),
       R"("[{\"word\":\"A\"},{\"word\":5,\"note\":\"MARK\"},{\"word\":\"B\"}]")", "A,B",
       [] {
         QStringList words;
         for (const WordbookItem &item : runTask(WordbookService::getWords())) words << item.word;
         return sortedJoin(words);
       }},
      {"dictionary favourites", QStringLiteral("vespra_dict_favorites_v1"), R"(["a",{"MARK":5},"b"])", "a,b",
       [] {
         DictionaryService::resetForTesting();
         runTask(DictionaryService::init());
         return sortedJoin(DictionaryService::favoritesNotifier().value());
       }},
      {"dictionary history", QStringLiteral("vespra_dict_history_v1"), R"(["a",["MARK"],"b"])", "a,b",
       [] {
         DictionaryService::resetForTesting();
         runTask(DictionaryService::init());
         return sortedJoin(DictionaryService::historyNotifier().value());
       }},
      {"exam target",
       QStringLiteral("selected_exam_target_idx_v1"),
       {},
       {},
       [] {
         StudyToolsService::resetForTesting();
         return QString::number(StudyToolsService::selectedExamIndex().value_or(-1));
       }},
      {"focus periods",
       QStringLiteral("pomodoro_completed_sessions_today"),
       {},
       {},
       [] {
         StudyToolsService::resetForTesting();
         return QString::number(StudyToolsService::completedSessionsToday());
       }},
      {"planner ticks", QStringLiteral("study_planner_completed_v1"), R"(["ph_1",7,{"MARK":1},"ph_3"])", "ph_1,ph_3",
       [] { return sortedJoin(StudyPlanner::loadProgress()); }},
      {"saved posts", QStringLiteral("saved_teachers_posts_ids"), R"(["a",{"MARK":1},"b"])", "a,b",
       [] {
         SavedPostsService::resetForTesting();
         runTask(SavedPostsService::init());
         return sortedJoin(SavedPostsService::savedIdsNotifier().value());
       }},
      {"liked posts", QStringLiteral("liked_teachers_posts"), R"(["a",{"MARK":1},"b"])", "a,b",
       [] {
         const QSet<QString> liked = post_actions::likedPostIds();
         return sortedJoin(QStringList(liked.begin(), liked.end()));
       }},
      {"followed teachers", QStringLiteral("all_followed_teachers"), R"(["a",{"MARK":1},"b"])", "a,b",
       [] { return sortedJoin(TeacherStatsService::followedTeacherKeys()); }},
      {"talking dictionary favourites", QStringLiteral("talking_dict_saved_favorites_v1"), R"(["a",{"MARK":1},"b"])",
       "a,b", [] { return sortedJoin(SpokenVocabCard::storedFavorites()); }},
      {"groups ledger", TeacherGroupsService::ledgerKey,
       R"("[{\"id\":\"A\"},{\"id\":\"B\",\"monthlyFee\":\"MARK\"},{\"id\":\"C\",\"students\":[{\"id\":\"s\",\"bonusPoints\":\"MARK\"}]}]")",
       "A,B,C+1",  // the group with the bad fee and the student with the bad points stay
       [] {
         TeacherGroupsService::resetForTesting();
         QStringList ids;
         for (const TeacherGroup &group : TeacherGroupsService::readLedger().groups)
           ids << group.id + (group.students.isEmpty() ? QString() : QStringLiteral("+%1").arg(group.students.size()));
         return sortedJoin(ids);
       }},
      {"school timetable", SchoolTimetableService::storageKey,
       R"("[{\"classLabel\":\"A\"},{\"dayIndex\":\"MARK\"},{\"classLabel\":\"B\",\"period\":2}]")", "A,B",
       [] {
         QStringList labels;
         for (const SchoolTimetableSlot &slot : SchoolTimetableService::readTimetable().periods)
           labels << slot.classLabel;
         return sortedJoin(labels);
       }},
      {"studio positions", TeacherStudioPreferences::byGradeKey,
       R"("{\"prep1\":{\"unit\":2,\"lesson\":1},\"prep2\":{\"unit\":\"MARK\",\"lesson\":1}}")", "2",
       [] {
         return QString::number(TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("prep1")).unitNumber);
       }},
      {"studio tool ranking", TeacherStudioPreferences::usageKey, R"("{\"a\":3,\"b\":\"MARK\"}")", "a:3", &studioUsage},
      {"study activity", QStringLiteral("vespra_activity_logs"), R"(["{\"title\":\"A\"}",{"MARK":1}])", "A",
       [] {
         QStringList titles;
         for (const ActivityEntry &entry : ActivityLogService::getLogs()) titles << entry.title;
         return sortedJoin(titles);
       }},
      {"linked children", QStringLiteral("parent_linked_children_v1"),
       R"("[{\"teacherSlug\":\"a\",\"studentCode\":\"ST-1\"},\"MARK\"]")", "a",
       [] {
         QStringList slugs;
         for (const LinkedChildRef &ref : ParentFollowUp::loadRefs()) slugs << ref.teacherSlug;
         return sortedJoin(slugs);
       }},
      {"highlights", QStringLiteral("pdf_highlights_"), R"("{\"1\":[{\"c\":1}],\"2\":[{\"c\":\"MARK\"}]}")", "1",
       [] {
         QStringList pages;
         for (const int page : ReaderMemory::savedHighlights(QStringLiteral("/b.pdf")).keys())
           pages << QString::number(page);
         return sortedJoin(pages);
       }},
      {"online exam attempt",
       QStringLiteral("online_exam_my_attempt_e1"),
       {},
       {},
       [] {
         return OnlineExamService::loadLocalAttempt(QStringLiteral("e1")) ? QStringLiteral("attempt") : QString();
       }},
      {"notification inbox",
       QStringLiteral("in_app_notifications_v1"),
       {},
       {},
       [] {
         InAppNotificationService::resetForTesting();
         runTask(InAppNotificationService::init());
         return QString::number(InAppNotificationService::notificationsNotifier().value().size());
       }},
      {"free exam draft",
       FreeExamStorageService::draftKey,
       R"("{\"title\":\"A\",\"blocks\":\"MARK\"}")",
       {},
       [] {
         const auto draft = FreeExamStorageService::readDraft();
         return draft ? draft->projectName : QString();
       },
       false},
  };
}

struct Damage {
  const char *name;
  std::function<QByteArray(const DamageableStore &)> value;  // none for a store it does not fit
};

QByteArray asJsonText(const QByteArray &text) {
  return QByteArray::fromStdString(nlohmann::json(text.toStdString()).dump());
}

QList<Damage> damages() {
  return {
      {"cut short", [](const DamageableStore &) { return asJsonText(R"([{"MARK":"cut)"); }},
      {"of the wrong kind", [](const DamageableStore &) { return QByteArray(R"({"MARK":true})"); }},
      {"one bad entry among good ones", [](const DamageableStore &store) { return store.oneBadEntry; }},
      {"5 MB long",
       [](const DamageableStore &) {
         static const QByteArray huge = asJsonText("[{\"MARK\":\"" + QByteArray(5 << 20, 'x'));
         return huge;
       }},
  };
}

class DamagedStoresTest : public DeviceStoresTest {
 protected:
  // Everything kept aside of the key: whole copies and entries, as one text.
  static QString keptAside(const QString &key) {
    QString all;
    for (const QByteArray &copy : stored_values::asideCopies(key)) all += QString::fromUtf8(copy);
    for (const QString &entry :
         Preferences::getStringList(key + QStringLiteral(".unreadable_entries")).value_or(QStringList()))
      all += entry;
    return all;
  }
};

TEST_F(DamagedStoresTest, WhatAReaderCannotUseIsKeptAsideTheRestStaysAndTheUserIsToldOnce) {
  const QString highlights = QStringLiteral("pdf_highlights_");
  for (DamageableStore store : damageableStores()) {
    // The highlights' key names the file by its hash: found as the key the store writes.
    if (store.key.startsWith(highlights)) {
      ReaderMemory::saveHighlights(QStringLiteral("/b.pdf"), {});
      store.key = Preferences::keys(highlights).value(0);
    }
    for (const Damage &damage : damages()) {
      const QByteArray value = damage.value(store);
      if (value.isEmpty()) continue;
      const std::string what = std::string(store.name) + ", " + damage.name;
      Preferences::clear();
      stored_values::storeRaw(store.key, value);
      told.clear();
      listenForNotices();

      const QString read = store.read();
      if (value == store.oneBadEntry) EXPECT_EQ(read, store.good) << what;
      EXPECT_TRUE(keptAside(store.key).contains(QLatin1String(kMark))) << what;
      EXPECT_EQ(told.size(), store.tellsUser ? 1 : 0) << what;
      EXPECT_EQ(store.read(), read) << what << ": read again";
      EXPECT_EQ(told.size(), store.tellsUser ? 1 : 0) << what << ": told once";
    }
  }
}

}  // namespace
