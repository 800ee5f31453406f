// Every store that keeps a person's values, read through its public interface after the value
// was damaged: cut short, of the wrong kind, stored as JSON rather than as its text, one bad
// entry among good ones, or 5 MB long. What the reader cannot use is kept aside as it was
// stored (whole, or the bad records themselves), also when the store is written before it is
// read; the good entries stay, and the user is told once.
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
#include "services/notification_service.h"
#include "students/activity_log_service.h"
#include "students/parent_follow_up.h"
#include "studio/teacher_dashboard_summary.h"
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

// One row of the tables below. The tests put raw bytes under the key, past the store's own writer,
// so a row must name the key the store really uses.
struct DamageableStore {
  const char *name;
  QString key;             // as nobody signed in stores it
  QByteArray oneBadEntry;  // good entries around one that cannot be read (empty: a single value)
  QString good;            // what the reader gives of oneBadEntry
  std::function<QString()> read;
  // A person's change made before anything read the store (none where the writer is handed the
  // whole value its caller read).
  std::function<void()> write = {};
  bool tellsUser = true;  // false where the store's own screen tells (the builder's draft)
};

// Sorted, so a row's expected text does not depend on the order in which a reader returns its
// entries.
QString sortedJoin(QStringList list) {
  list.sort();
  return list.join(QLatin1Char(','));
}

// A list of texts with one entry that is no text.
DamageableStore textList(const char *name, const QString &key, std::function<QStringList()> read,
                         std::function<void()> write = {}) {
  // The list is kept in the preferences as a JSON list itself, not as a text holding one. The
  // reader is captured by value because the row outlives this call.
  return {name, key, R"(["a",{"MARK":1},"b"])", "a,b", [read] { return sortedJoin(read()); }, std::move(write)};
}

QStringList dictionaryList(Observable<QStringList> &(*notifier)()) {
  // The service holds its lists in memory, so it is reset and initialised to make it read the
  // stored value anew; each call therefore goes back to what is stored.
  DictionaryService::resetForTesting();
  runTask(DictionaryService::init());
  return notifier().value();
}

QString studioUsage() {
  QStringList counts;
  for (const auto &[id, count] : TeacherStudioPreferences::loadUsageCounts())
    counts << id + ':' + QString::number(count);
  return sortedJoin(counts);
}

// Where a raw value begins with a quote, the outer quotes belong to it: the store keeps a JSON
// text inside a JSON string, which is why the inner quotes are escaped. Rows with an empty bad
// entry hold a single value, so only the damages that need no good neighbours apply to them.
QList<DamageableStore> damageableStores() {
  return {
      {"bookings", MyBookingsStore::preferenceKey, R"("[{\"ref\":\"A\"},\"MARK\",{\"ref\":\"B\"}]")", "A,B",
       [] {
         QStringList refs;
         for (const Json &entry : MyBookingsStore::loadLocal()) refs << json::string(entry, "ref");
         return sortedJoin(refs);
       },
       [] {
         runTask(MyBookingsStore::save(Json{{"ref", "W"}}));
       }},
      {"assignments cache", InteractiveAssignmentService::cacheKey,
       R"("[{\"code\":\"A\"},{\"code\":\"MARK\",\"results\":\"MARK\"},{\"code\":\"B\"}]")", "A,B",
       [] {
         // The damaged assignment has its results as a text. The whole record is left out, code
         // and all, so only A and B are expected.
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
       },
       [] {
         CustomTeacherQuestion question;
         question.prompt = QStringLiteral("W");
         runTask(CustomTeacherBankService::saveQuestions({question}));
       }},
      {"game stars",
       GameStarsStore::key(QStringLiteral("p4"), 1, QStringLiteral("wheel")),
       {},
       {},
       [] { return QString::number(GameStarsStore::load(QStringLiteral("p4"), 1).value(QStringLiteral("wheel"))); },
       [] { GameStarsStore::saveBest(QStringLiteral("p4"), 1, QStringLiteral("wheel"), 1); }},
      {"wordbook", QStringLiteral("vespra_wordbook_v2"),
       R"("[{\"word\":\"A\"},{\"word\":5,\"note\":\"MARK\"},{\"word\":\"B\"}]")", "A,B",
       [] {
         QStringList words;
         for (const WordbookItem &item : runTask(WordbookService::getWords())) words << item.word;
         return sortedJoin(words);
       },
       [] { runTask(WordbookService::saveWord(WordbookItem::create(QStringLiteral("W"), QStringLiteral(u"كلمة")))); }},
      textList(
          "dictionary favourites", QStringLiteral("vespra_dict_favorites_v1"),
          [] { return dictionaryList(&DictionaryService::favoritesNotifier); },
          [] { runTask(DictionaryService::toggleFavorite(QStringLiteral("W"))); }),
      textList(
          "dictionary history", QStringLiteral("vespra_dict_history_v1"),
          [] { return dictionaryList(&DictionaryService::historyNotifier); },
          [] { runTask(DictionaryService::addToHistory(QStringLiteral("W"))); }),
      {"exam target",
       QStringLiteral("selected_exam_target_idx_v1"),
       {},
       {},
       [] {
         // Without the reset, the second read in a test could give back what the service still
         // holds in memory. No target reads as -1, since 0 could be an index.
         StudyToolsService::resetForTesting();
         return QString::number(StudyToolsService::selectedExamIndex().value_or(-1));
       },
       [] { runTask(StudyToolsService::selectExam(1)); }},
      {"focus periods",
       QStringLiteral("pomodoro_completed_sessions_today"),
       {},
       {},
       [] {
         StudyToolsService::resetForTesting();
         return QString::number(StudyToolsService::completedSessionsToday());
       },
       [] { runTask(StudyToolsService::recordCompletedSession()); }},
      {"planner ticks", QStringLiteral("study_planner_completed_v1"), R"(["ph_1",7,{"MARK":1},"ph_3"])", "ph_1,ph_3",
       [] { return sortedJoin(StudyPlanner::loadProgress()); },
       [] {
         // toggleStep() is handed the ticked list, so a person's change starts with this load and
         // the damaged value is met here, before the save.
         QStringList ticked = StudyPlanner::loadProgress();
         StudyPlanner::toggleStep(ticked, QStringLiteral("W"));
       }},
      textList(
          "saved posts", QStringLiteral("saved_teachers_posts_ids"),
          [] {
            SavedPostsService::resetForTesting();
            runTask(SavedPostsService::init());
            return SavedPostsService::savedIdsNotifier().value();
          },
          [] { runTask(SavedPostsService::toggleSave(QStringLiteral("W"), Json::object())); }),
      textList("liked posts", QStringLiteral("liked_teachers_posts"),
               [] {
                 const QSet<QString> liked = post_actions::likedPostIds();
                 return QStringList(liked.begin(), liked.end());
               }),
      textList("followed teachers", QStringLiteral("all_followed_teachers"), &TeacherStatsService::followedTeacherKeys),
      textList("talking dictionary favourites", QStringLiteral("talking_dict_saved_favorites_v1"),
               &SpokenVocabCard::storedFavorites),
      textList("notification grades", QStringLiteral("notifications_selected_grades"),
               &NotificationService::getSelectedGrades),
      {"groups ledger", TeacherGroupsService::ledgerKey,
       R"("[{\"id\":\"A\"},{\"id\":\"B\",\"monthlyFee\":\"MARK\"},{\"id\":\"C\",\"students\":[{\"id\":\"s\",\"bonusPoints\":\"MARK\"}]}]")",
       "A,B,C+1",  // the group with the bad fee and the student with the bad points stay
       [] {
         // Group C comes out as "C+1", its one student counted, while A and B have none and stay
         // bare. A bad field costs only itself here, unlike the assignments, where the record
         // goes.
         TeacherGroupsService::resetForTesting();
         QStringList ids;
         for (const TeacherGroup &group : TeacherGroupsService::readLedger().groups)
           ids << group.id + (group.students.isEmpty() ? QString() : QStringLiteral("+%1").arg(group.students.size()));
         return sortedJoin(ids);
       },
       [] {
         TeacherGroup group;
         group.id = QStringLiteral("W");
         runTask(TeacherGroupsService::saveGroups({group}));
       }},
      {"school timetable", SchoolTimetableService::storageKey,
       R"("[{\"classLabel\":\"A\"},{\"dayIndex\":\"MARK\"},{\"classLabel\":\"B\",\"period\":2}]")", "A,B",
       [] {
         QStringList labels;
         for (const SchoolTimetableSlot &slot : SchoolTimetableService::readTimetable().periods)
           labels << slot.classLabel;
         return sortedJoin(labels);
       },
       [] {
         SchoolTimetableSlot slot;
         slot.classLabel = QStringLiteral("W");
         runTask(SchoolTimetableService::saveSlots({slot}));
       }},
      {"studio positions", TeacherStudioPreferences::byGradeKey,
       R"("{\"prep1\":{\"unit\":2,\"lesson\":1},\"prep2\":{\"unit\":\"MARK\",\"lesson\":1}}")", "2",
       [] {
         // Only the prep1 position is read: its unit 2 has to survive the damaged unit of prep2
         // beside it.
         return QString::number(TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("prep1")).unitNumber);
       },
       [] { TeacherStudioPreferences::saveNextLesson(QStringLiteral("prep3"), 3, 1); }},
      {"studio tool ranking", TeacherStudioPreferences::usageKey, R"("{\"a\":3,\"b\":\"MARK\"}")", "a:3", &studioUsage,
       [] { TeacherStudioPreferences::recordToolUsage(QStringLiteral("W")); }},
      {"study activity", QStringLiteral("vespra_activity_logs"), R"(["{\"title\":\"A\"}",{"MARK":1}])", "A",
       [] {
         // The good entry is a text that holds a JSON record, inside a plain JSON list; the
         // damaged one is a record placed there directly.
         QStringList titles;
         for (const ActivityEntry &entry : ActivityLogService::getLogs()) titles << entry.title;
         return sortedJoin(titles);
       },
       [] { ActivityLogService::log(QStringLiteral("W"), QStringLiteral("tool")); }},
      {"linked children", QStringLiteral("parent_linked_children_v1"),
       R"("[{\"teacherSlug\":\"a\",\"studentCode\":\"ST-1\"},\"MARK\"]")", "a",
       [] {
         QStringList slugs;
         for (const LinkedChildRef &ref : ParentFollowUp::loadRefs()) slugs << ref.teacherSlug;
         return sortedJoin(slugs);
       }},
      {"highlights", QStringLiteral("pdf_highlights_"), R"("{\"1\":[{\"c\":1}],\"2\":[{\"c\":\"MARK\"}]}")", "1",
       [] {
         // The key in this row is only a prefix, which stores() replaces by the full one. Page 2
         // holds just a damaged highlight, so page 1 alone is expected.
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
         // The expected text is empty: with its blocks damaged the draft as a whole is not used,
         // title included.
         const auto draft = FreeExamStorageService::readDraft();
         return draft ? draft->projectName : QString();
       },
       {},
       false},
  };
}

struct Damage {
  const char *name;
  std::function<QByteArray(const DamageableStore &)> value;  // empty for a store it does not fit
};

// Wraps a text as a JSON string, escaping its quotes: [1 becomes "[1". The stored value thus stays
// valid JSON even when the text inside it is cut.
QByteArray asJsonText(const QByteArray &text) {
  return QByteArray::fromStdString(nlohmann::json(text.toStdString()).dump());
}

// Bytes that are no JSON come back as null, which counts as neither text nor record in the checks
// below.
Json parsed(const QByteArray &json) { return json::parseSorted(json).value_or(Json()); }

// The value a store keeps as its JSON text, stored as that JSON itself.
QByteArray storedAsJson(const DamageableStore &store) {
  // For the bookings row this takes off the outer string and gives
  // [{"ref":"A"},"MARK",{"ref":"B"}]. A row whose value is a list already, or is empty, gives
  // nothing, and the tests skip the case.
  const Json value = parsed(store.oneBadEntry);
  return value.is_string() ? QByteArray::fromStdString(value.get<std::string>()) : QByteArray();
}

// The first three and the last ignore the row and give the same bytes for every store; the other
// two are made from the row and may come back empty.
QList<Damage> damages() {
  return {
      {"cut short", [](const DamageableStore &) { return asJsonText(R"([{"MARK":"cut)"); }},
      {"of the wrong kind", [](const DamageableStore &) { return QByteArray(R"({"MARK":true})"); }},
      {"a text", [](const DamageableStore &) { return QByteArray(R"("MARK")"); }},
      {"one bad entry among good ones", [](const DamageableStore &store) { return store.oneBadEntry; }},
      {"stored as JSON, not as its text", &storedAsJson},
      {"5 MB long",
       [](const DamageableStore &) {
         // Built once and shared, since every row uses it: 5 << 20 is 5,242,880 letters. The text
         // is also left unclosed, so its size comes on top of a value that does not parse.
         static const QByteArray huge = asJsonText("[{\"MARK\":\"" + QByteArray(5 << 20, 'x'));
         return huge;
       }},
  };
}

// Whether `part` is `whole` or lies anywhere inside it.
bool holds(const Json &whole, const Json &part) {
  // Looks at the value itself first and then goes down; iterating over an object gives its values,
  // so keys are not compared on their own.
  if (whole == part) return true;
  if (!whole.is_structured()) return false;
  return std::any_of(whole.begin(), whole.end(), [&](const Json &inner) { return holds(inner, part); });
}

// The innermost records of a value that carry the mark (as a key or as a value of theirs).
void markedRecords(const Json &value, QList<Json> &out) {
  if (!value.is_structured()) return;
  // A container counts only when the mark is its own key or direct value, not somewhere deeper. In
  // the ledger row that gives group B for its fee and the student of group C, but not C itself. A
  // bare "MARK" in a list, as in the bookings, marks the whole list.
  bool marked = value.is_object() && value.contains(kMark);
  for (const Json &inner : value) {
    if (inner == kMark) marked = true;
    markedRecords(inner, out);
  }
  if (marked) out << value;
}

class DamagedStoresTest : public DeviceStoresTest {
 protected:
  // The highlights' key names the file by its hash: found as the key the store writes.
  static QList<DamageableStore> stores() {
    QList<DamageableStore> all = damageableStores();
    for (DamageableStore &store : all) {
      if (!store.key.startsWith(QStringLiteral("pdf_highlights_"))) continue;
      // Saving an empty set is enough to make the store write its key, which can then be looked up
      // by its prefix. The entry goes again when damage() clears the preferences.
      ReaderMemory::saveHighlights(QStringLiteral("/b.pdf"), {});
      store.key = Preferences::keys(store.key).value(0);
    }
    return all;
  }

  void damage(const DamageableStore &store, const QByteArray &value) {
    // Cleared first, so copies kept aside for an earlier case cannot pass for this one's. The
    // value is in place before the stores restart, so they meet it as after a launch of the app.
    Preferences::clear();
    stored_values::storeRaw(store.key, value);
    restartStores();
    told.clear();
    listenForNotices();
  }

  // Nothing of the stored value is lost: a copy aside holds it exactly as stored, or, for a
  // store that keeps the records it cannot read, every record carrying the mark lies whole in
  // one of its kept entries.
  static bool keptAsStored(const QString &key, const QByteArray &value) {
    const Json stored = parsed(value);
    // A stored text has to match its copy byte for byte. Other values are compared as parsed JSON,
    // so spacing does not matter.
    for (const QByteArray &copy : stored_values::asideCopies(key)) {
      if (stored.is_string() ? copy.toStdString() == stored.get<std::string>() : parsed(copy) == stored) return true;
    }
    // No whole copy was found, so the kept records have to account for the damage. Each entry is
    // itself a JSON text, parsed here one by one.
    QList<Json> entries;
    for (const QString &entry :
         Preferences::getStringList(key + QStringLiteral(".unreadable_entries")).value_or(QStringList()))
      entries << parsed(entry.toUtf8());
    QList<Json> marked;
    markedRecords(stored.is_string() ? parsed(QByteArray::fromStdString(stored.get<std::string>())) : stored, marked);
    // Without a marked record there is nothing to compare, as with a text cut short or the bare
    // text; all_of over an empty list would be true, so such a value passes by its whole copy
    // alone.
    if (entries.isEmpty() || marked.isEmpty()) return false;
    return std::all_of(marked.begin(), marked.end(), [&](const Json &record) {
      return std::any_of(entries.begin(), entries.end(), [&](const Json &entry) { return holds(entry, record); });
    });
  }
};

TEST_F(DamagedStoresTest, WhatAReaderCannotUseIsKeptAsStoredTheRestStaysAndTheUserIsToldOnce) {
  for (const DamageableStore &store : stores()) {
    for (const Damage &damaged : damages()) {
      const QByteArray value = damaged.value(store);
      if (value.isEmpty()) continue;
      const std::string what = std::string(store.name) + ", " + damaged.name;
      damage(store, value);

      const QString read = store.read();
      // Only these two values have good entries to compare with. For the others the test asks that
      // the value is kept and told, and that the second read agrees with the first.
      if (value == store.oneBadEntry || value == storedAsJson(store)) EXPECT_EQ(read, store.good) << what;
      EXPECT_TRUE(keptAsStored(store.key, value)) << what;
      EXPECT_EQ(told.size(), store.tellsUser ? 1 : 0) << what;
      // Several readers reset their service first, so this really reads the stored state a second
      // time and would tell again if the first read had not settled the damage.
      EXPECT_EQ(store.read(), read) << what << ": read again";
      EXPECT_EQ(told.size(), store.tellsUser ? 1 : 0) << what << ": told once";
    }
  }
}

// A number outside what its field holds is no value of that field: it is kept aside as it was
// stored (with the record that holds it, or whole), the field reads as its default rather than
// cut to fit, and the user is told once.
TEST_F(DamagedStoresTest, ANumberOutsideWhatItsFieldHoldsIsKeptAsStoredAndReadsAsItsDefault) {
  // A number cannot itself be the mark, so the damaged records carry MARK beside it for
  // markedRecords() to find. The bare numbers have no mark at all and can pass only by a copy of
  // the whole value.
  const DamageableStore outside[] = {
      {"groups ledger", TeacherGroupsService::ledgerKey,
       R"("[{\"id\":\"A\"},{\"id\":\"B\",\"monthlyFee\":1e308,\"MARK\":1},{\"id\":\"C\",\"students\":[{\"id\":\"s\",\"bonusPoints\":9223372036854775807,\"MARK\":1}]}]")",
       "A:200:,B:200:,C:200:0",
       [] {
         // A has neither fee nor students and gives "A:200:". B's 1e308 also reads as 200, so it
         // falls back to the same default, and C's student ends with 0 points: "C:200:0".
         TeacherGroupsService::resetForTesting();
         QStringList groups;
         for (const TeacherGroup &group : TeacherGroupsService::readLedger().groups) {
           QStringList points;
           for (const GroupStudent &student : group.students) points << QString::number(student.bonusPoints);
           groups << group.id + ':' + QString::number(group.monthlyFee) + ':' + points.join(' ');
         }
         return sortedJoin(groups);
       }},
      {"game stars", GameStarsStore::key(QStringLiteral("p4"), 1, QStringLiteral("wheel")), "7", "0",
       [] { return QString::number(GameStarsStore::load(QStringLiteral("p4"), 1).value(QStringLiteral("wheel"))); }},
      {"focus periods", QStringLiteral("pomodoro_completed_sessions_today"), "9223372036854775807", "0",
       [] {
         StudyToolsService::resetForTesting();
         return QString::number(StudyToolsService::completedSessionsToday());
       }},
      {"quizzes taken", QStringLiteral("vespra_quizzes_completed"), "3000000000", "0",
       [] { return QString::number(ActivityLogService::getQuizStats().first); }},
      {"studio tool ranking", TeacherStudioPreferences::usageKey, R"("{\"a\":3,\"MARK\":9223372036854775808}")", "a:3",
       &studioUsage},
      {"assignments cache", InteractiveAssignmentService::cacheKey,
       R"("[{\"code\":\"A\"},{\"code\":\"MARK\",\"results\":[{\"score\":1e300}]}]")", "A",
       [] {
         QStringList codes;
         for (const InteractiveAssignmentData &a : InteractiveAssignmentService::readLocal().assignments)
           codes << a.code;
         return sortedJoin(codes);
       }},
      {"online exam attempt", QStringLiteral("online_exam_my_attempt_e1"),
       R"("{\"examId\":\"e1\",\"score\":1e300,\"MARK\":1}")", "",
       [] {
         return OnlineExamService::loadLocalAttempt(QStringLiteral("e1")) ? QStringLiteral("attempt") : QString();
       }},
  };
  for (const DamageableStore &store : outside) {
    damage(store, store.oneBadEntry);
    EXPECT_EQ(store.read(), store.good) << store.name;
    EXPECT_TRUE(keptAsStored(store.key, store.oneBadEntry)) << store.name;
    EXPECT_EQ(told.size(), 1) << store.name;
    EXPECT_EQ(store.read(), store.good) << store.name << ": read again";
    EXPECT_EQ(told.size(), 1) << store.name << ": told once";
  }
}

TEST_F(DamagedStoresTest, AChangeMadeBeforeTheStoreWasReadKeepsTheDamagedValueAsideFirst) {
  for (const DamageableStore &store : stores()) {
    if (!store.write) continue;
    for (const Damage &damaged : damages()) {
      const QByteArray value = damaged.value(store);
      if (value.isEmpty()) continue;
      damage(store, value);
      // Called straight after the restart, with no read by the test in between; saving over the
      // key would otherwise take the only copy of the damaged value with it.
      store.write();
      EXPECT_TRUE(keptAsStored(store.key, value)) << store.name << ", " << damaged.name;
    }
  }
}

TEST_F(DamagedStoresTest, TheStudioHomeTellsEachNoticeOfTheStoresItReadsOnce) {
  // Only name, key and value are filled in; the readers stay empty because the summary does the
  // reading.
  const DamageableStore read[] = {
      {"groups ledger", TeacherGroupsService::ledgerKey,
       R"("[{\"id\":\"A\"},{\"id\":\"B\",\"monthlyFee\":\"MARK\"}]")"},
      {"school timetable", SchoolTimetableService::storageKey, asJsonText(R"([{"classLabel":"A"},{"dayIndex)")},
      {"assignments cache", InteractiveAssignmentService::cacheKey,
       R"("[{\"code\":\"A\"},{\"code\":\"MARK\",\"results\":\"MARK\"}]")"},
  };
  // Stored directly rather than by damage(), which clears the preferences each time and would
  // leave only the last of the three.
  for (const DamageableStore &store : read) stored_values::storeRaw(store.key, store.oneBadEntry);
  restartStores();
  listenForNotices();

  const TeacherDashboardSummary summary = runTask(TeacherDashboardSummary::load());
  EXPECT_EQ(summary.groupsCount, 2);
  ASSERT_TRUE(summary.latestAssignment.has_value());
  EXPECT_EQ(summary.latestAssignment->code, QStringLiteral("A")) << "the good assignment stays";
  EXPECT_EQ(told.size(), 3) << told.join('\n').toStdString();
  // A set drops repeats, so three remaining means that no sentence was told twice in place of
  // another.
  EXPECT_EQ(QSet<QString>(told.begin(), told.end()).size(), 3) << "each store's own sentence";
  // The expected sentence comes from the timetable's own method, with the flag set as for a value
  // kept aside whole. The stored text breaks off in its second slot, and the complete first one is
  // not used either.
  SchoolTimetable cutShort;
  cutShort.wholeKeptAside = true;
  EXPECT_TRUE(told.contains(cutShort.keptAsideNotice())) << "a timetable of which nothing was read starts anew";

  runTask(TeacherDashboardSummary::load());
  EXPECT_EQ(told.size(), 3) << "told once, not at every opening";
  // The second load has run by now, so this also shows that it left what was kept aside alone.
  for (const DamageableStore &store : read) EXPECT_TRUE(keptAsStored(store.key, store.oneBadEntry)) << store.name;
}

}  // namespace
