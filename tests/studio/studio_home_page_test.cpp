#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "services/device_state_scope.h"
#include "studio/studio_lesson_texts.h"
#include "studio/teacher_studio_home_state.h"
#include "studio_fixture.h"
#include "studio_screens/teacher_studio_home_page.h"
#include "support/coro.h"
#include "timetable/school_timetable_service.h"
#include "support/waits.h"

namespace {

class StudioHomePageTest : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    SnackBar::resetForTesting();
    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 800);
    navigator_ = new Navigator(window_.get());
    navigator_->resize(1000, 800);
    Navigator::setRoot(navigator_);
    SnackBar::setHost(window_.get());
  }
  void TearDown() override {
    SnackBar::resetForTesting();
    Navigator::setRoot(nullptr);
    window_.reset();
    settleUi();
    StudioTest::TearDown();
  }

  // Every screen and shell action records its name and inputs.
  TeacherStudioHomeInputs inputs() {
    TeacherStudioHomeInputs in;
    auto note = [this](const QString &call) { calls_ << call; };
    auto made = [this](const QString &call) -> QWidget * {
      calls_ << call;
      auto *screen = new QWidget;
      screen->setObjectName(QStringLiteral("made"));
      return screen;
    };
    in.onOpenExamGenerator = [note](const std::optional<QString> &g, std::optional<int> u) {
      note(QStringLiteral("examGenerator %1 %2").arg(g.value_or("-")).arg(u.value_or(0)));
    };
    in.onOpenFreeExamBuilder = [note] { note("freeExamBuilder"); };
    in.onOpenOnlineExamBuilder = [note] { note("onlineExamBuilder"); };
    in.onOpenOnlineExamsManager = [note] { note("onlineExamsManager"); };
    in.onOpenSmartTeacher = [note] { note("smartTeacher"); };
    in.onOpenStudyPlanners = [note] { note("studyPlanners"); };
    in.onOpenMyProfile = [note] { note("myProfile"); };
    in.onOpenGroupsTab = [note] { note("groupsTab"); };
    auto &s = in.screens;
    s.bookingsAndWallet = [made] { return made("bookings"); };
    s.appBuilder = [made] { return made("appBuilder"); };
    s.scheduleAndCards = [made](int tab, int view) {
      return made(QStringLiteral("schedule %1 %2").arg(tab).arg(view));
    };
    s.bankAndAssignments = [made](int tab) { return made(QStringLiteral("bank %1").arg(tab)); };
    s.classroomPrepStudio = [made](int tab, const QString &g, int u, int l, int w) {
      return made(QStringLiteral("prep %1 %2 %3 %4 week %5").arg(tab).arg(g).arg(u).arg(l).arg(w));
    };
    s.unitRevisionSheet = [made](const QString &g, int u) {
      return made(QStringLiteral("revision %1 %2").arg(g).arg(u));
    };
    s.vocabularyDictation = [made](const QString &g, int u) {
      return made(QStringLiteral("dictation %1 %2").arg(g).arg(u));
    };
    s.examSkillsStudio = [made](const QString &g, int u) {
      return made(QStringLiteral("examSkills %1 %2").arg(g).arg(u));
    };
    s.questionBankHub = [made](const QString &g) { return made(QStringLiteral("questionBank %1").arg(g)); };
    s.educationalGames = [made](const QString &g, int u, int l, const std::optional<QString> &group) {
      return made(QStringLiteral("games %1 %2 %3 %4").arg(g).arg(u).arg(l).arg(group.value_or("-")));
    };
    s.talkingDictionary = [made] { return made("talkingDictionary"); };
    s.englishDictionary = [made] { return made("englishDictionary"); };
    s.certificates = [made] { return made("certificates"); };
    s.communicationHub = [made] { return made("communicationHub"); };
    s.financeLedger = [made] { return made("finance"); };
    s.teacherGroups = [made](const QString &id) { return made(QStringLiteral("groups %1").arg(id)); };
    return in;
  }

  TeacherStudioHomePage *open() {
    page_ = new TeacherStudioHomePage(inputs());
    navigator_->push(page_);
    window_->show();
    EXPECT_TRUE(eventually([this] { return page_->state()->loaded(); }));
    settleUi();
    return page_;
  }

  template <typename T = QWidget>
  T *one(const QString &name) const {
    for (T *widget : window_->findChildren<T *>(name))
      if (widget->isVisibleTo(window_.get())) return widget;
    return nullptr;
  }
  QString text(const QString &name) const {
    QLabel *label = one<QLabel>(name);
    if (!label) return QStringLiteral("<none>");
    QString shown = qobject_cast<ElidedLabel *>(label) ? static_cast<ElidedLabel *>(label)->fullText() : label->text();
    // Without the marks and isolates that keep mixed text in order.
    shown.removeIf(
        [](QChar c) { return c == QChar(0x200E) || c == QChar(0x200F) || (c >= QChar(0x2066) && c <= QChar(0x2069)); });
    return shown;
  }
  void click(const QString &name) {
    auto *button = one<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settleUi();
  }
  // Closes what the studio pushed and lets it reload.
  void closePushed() {
    while (navigator_->depth() > 1) navigator_->pop();
    settleUi();
  }

  std::unique_ptr<QWidget> window_;
  Navigator *navigator_ = nullptr;
  TeacherStudioHomePage *page_ = nullptr;
  QStringList calls_;
};

TEST_F(StudioHomePageTest, TheHeroCardShowsTheLedgersFiguresAndTheNewestAssignment) {
  seedLedger(
      {studioGroup(QStringLiteral("g1"), QStringLiteral(u"مجموعة الأربعاء"), QStringLiteral(u"الأربعاء"),
                   {studioStudent(QStringLiteral("s1"), {"present", "absent"}), studioStudent(QStringLiteral("s2"))})});
  seedAssignments(QStringLiteral(R"([{"code":"QX7K2M","results":[{"studentName":"x"}]}])"));
  open();
  EXPECT_EQ(text("studioHeroStudentsValue"), QStringLiteral("2"));
  EXPECT_EQ(text("studioHeroStudentsCaption"), QStringLiteral(u"مجموعة الأربعاء"));
  EXPECT_EQ(text("studioHeroAttendanceValue"), QStringLiteral("75%"));
  EXPECT_EQ(text("studioHeroAssignmentValue"), QStringLiteral("QX7K2M"));
  EXPECT_EQ(text("studioHeroAssignmentCaption"), QStringLiteral(u"تسليم واحد"));
  EXPECT_EQ(text("studioHeroTodayText"), QStringLiteral(u"الأربعاء • اليوم: مجموعة واحدة"));
  EXPECT_EQ(text("studioHeroTeacherName"), QStringLiteral(u"معلم اللغة الإنجليزية"));

  click("studioHeroAssignment");
  EXPECT_EQ(calls_.value(0), QStringLiteral("bank 1"));
  // Closing a screen the studio pushed reads the figures again.
  seedLedger({});
  closePushed();
  EXPECT_TRUE(eventually([this] { return text("studioHeroStudentsValue") == QStringLiteral("0"); }));
}

TEST_F(StudioHomePageTest, ThreeLaunchesOfAToolPutItFirstOnTheRibbonAndRedrawsCountNothing) {
  open();
  for (int i = 0; i < 3; ++i) {
    click("studioPill_teacher_app_builder");
    closePushed();
    runDetached(page_->state()->refreshSummary());
    settleUi();
  }
  EXPECT_EQ(calls_, (QStringList{"appBuilder", "appBuilder", "appBuilder"}));
  EXPECT_EQ(TeacherStudioPreferences::usageCount(TeacherStudioPreferences::loadUsageCounts(),
                                                 QStringLiteral("teacher_app_builder")),
            3);
  const QList<StudioToolItem> top = page_->state()->topTools(page_->buildAllTools());
  ASSERT_FALSE(top.isEmpty());
  EXPECT_EQ(top.constFirst().id, QStringLiteral("teacher_app_builder"));
  EXPECT_NE(one<QPushButton>(QStringLiteral("studioShortcut_teacher_app_builder")), nullptr);
}

// Every catalogue tool opens its screen on the active context: the school position here,
// the active group's on the groups track, except the preparation studio's three tools.
TEST_F(StudioHomePageTest, EveryToolOpensOnTheActiveLessonOfItsTrack) {
  TeacherGroup group = studioGroup(QStringLiteral("g7"), QStringLiteral("G"), QStringLiteral(u"الأربعاء"));
  group.gradeId = QStringLiteral("sec1");
  group.currentUnitNumber = 2;
  group.currentLessonNumber = 3;
  seedLedger({group});
  TeacherStudioPreferences::saveNextLesson(QStringLiteral("prep1"), 3, 2);
  open();
  const int week = studio_texts::prepStudioWeek(QStringLiteral("prep1"), 3, 2);
  struct Case {
    const char *id;
    QString school;
    QString groups;
  };
  const QString prepWeek = QString::number(week);
  const Case cases[] = {
      {"prep_plan", "prep 0 prep1 3 2 week " + prepWeek, "prep 0 prep1 3 2 week " + prepWeek},
      {"unit_capsule", "revision prep1 3", "revision sec1 2"},
      {"flashcards", "prep 2 prep1 3 2 week " + prepWeek, "prep 2 prep1 3 2 week " + prepWeek},
      {"question_bank", "questionBank prep1", "questionBank sec1"},
      {"lesson_games", "games prep1 3 2 -", "games sec1 2 3 g7"},
      {"dictation", "dictation prep1 3", "dictation sec1 2"},
      {"talking_dict", "talkingDictionary", "talkingDictionary"},
      {"exam_skills", "examSkills prep1 3", "examSkills sec1 2"},
      {"weekly_assessment", "prep 1 prep1 3 2 week " + prepWeek, "prep 1 prep1 3 2 week " + prepWeek},
      {"exam_generator", "examGenerator prep1 3", "examGenerator sec1 2"},
      {"online_exam_builder", "onlineExamBuilder", "onlineExamBuilder"},
      {"free_exam_builder", "freeExamBuilder", "freeExamBuilder"},
      {"teacher_bank_codes", "bank 0", "bank 0"},
      {"exam_results_remedial", "onlineExamsManager", "onlineExamsManager"},
      {"teacher_app_builder", "appBuilder", "appBuilder"},
      {"teacher_bookings_wallet", "bookings", "bookings"},
      {"teacher_groups", "groupsTab", "groupsTab"},
      {"certificates", "certificates", "certificates"},
      {"communication_hub", "communicationHub", "communicationHub"},
      {"schedule_and_qr_cards", "schedule 0 0", "schedule 0 0"},
      {"teacher_finance", "finance", "finance"},
      {"smart_librarian", "smartTeacher", "smartTeacher"},
      {"english_dictionary", "englishDictionary", "englishDictionary"},
      {"study_planners", "studyPlanners", "studyPlanners"},
  };
  for (const bool groupsTrack : {false, true}) {
    runDetached(page_->state()->setTeachingTrack(groupsTrack ? TeacherTeachingTrack::privateGroups
                                                             : TeacherTeachingTrack::school));
    settleUi();
    const QList<StudioToolItem> tools = page_->buildAllTools();
    ASSERT_EQ(tools.size(), std::size(cases));
    for (qsizetype i = 0; i < tools.size(); ++i) {
      calls_.clear();
      EXPECT_EQ(tools[i].id, QString::fromLatin1(cases[i].id));
      page_->launchTool(tools[i]);
      settleUi();
      EXPECT_EQ(calls_, QStringList{groupsTrack ? cases[i].groups : cases[i].school})
          << cases[i].id << (groupsTrack ? " groups" : " school");
      closePushed();
    }
  }
}

TEST_F(StudioHomePageTest, TheSchoolTrackStepsToTheNextUnitAndBack) {
  const QList<UnitEnds> ends = unitEnds(QStringLiteral("prep3"));
  ASSERT_GE(ends.size(), 2);
  TeacherStudioPreferences::saveNextLesson(QStringLiteral("prep3"), ends[0].unit, ends[0].lastLesson);
  open();
  const auto firstLine = [this] { return text("studioLessonFirstLine").section(QLatin1Char(' '), 0, 4); };
  EXPECT_EQ(firstLine(), QStringLiteral(u"Unit %1 • Lesson %2").arg(ends[0].unit).arg(ends[0].lastLesson));
  // In the right-to-left line back stands at the right and points right, next at the left points left.
  EXPECT_EQ(one<QAbstractButton>(QStringLiteral("studioPreviousLesson"))->property("accentIcon").toString(),
            QStringLiteral("chevron_right"));
  EXPECT_EQ(one<QAbstractButton>(QStringLiteral("studioNextLesson"))->property("accentIcon").toString(),
            QStringLiteral("chevron_left"));
  click("studioNextLesson");
  EXPECT_EQ(firstLine(), QStringLiteral(u"Unit %1 • Lesson %2").arg(ends[1].unit).arg(ends[1].firstLesson));
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تم الانتقال إلى الحصة التالية: الوحدة %1 • الدرس %2")
                                             .arg(ends[1].unit)
                                             .arg(ends[1].firstLesson));
  click("studioPreviousLesson");
  EXPECT_EQ(firstLine(), QStringLiteral(u"Unit %1 • Lesson %2").arg(ends[0].unit).arg(ends[0].lastLesson));
  EXPECT_TRUE(text("studioSchoolWeekLine").contains(QStringLiteral(u"مخصّص")));

  click("studioLessonGame");
  EXPECT_EQ(calls_.value(0), QStringLiteral("games prep3 %1 %2 -").arg(ends[0].unit).arg(ends[0].lastLesson));
  EXPECT_EQ(
      TeacherStudioPreferences::usageCount(TeacherStudioPreferences::loadUsageCounts(), QStringLiteral("lesson_games")),
      1);
}

TEST_F(StudioHomePageTest, ThePrivateGroupsTrackFollowsEachGroupsOwnLesson) {
  const QList<UnitEnds> ends = unitEnds(QStringLiteral("prep2"));
  TeacherGroup a = studioGroup(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral(u"الأربعاء"));
  a.gradeId = QStringLiteral("prep2");
  a.currentUnitNumber = ends[0].unit;
  a.currentLessonNumber = ends[0].lastLesson;
  TeacherGroup b = studioGroup(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral(u"السبت"));
  b.gradeId = QStringLiteral("prep2");
  b.currentUnitNumber = ends[1].unit;
  b.currentLessonNumber = ends[1].lastLesson;
  seedLedger({b, a});
  Preferences::setString(TeacherStudioPreferences::trackKey, QStringLiteral("privateGroups"));
  open();
  const auto firstLine = [this] { return text("studioLessonFirstLine").section(QLatin1Char(' '), 0, 4); };
  EXPECT_EQ(text("studioGroupTitle"), QStringLiteral(u"حصة اليوم • A")) << "the group meeting today is active first";
  EXPECT_EQ(firstLine(), QStringLiteral(u"Unit %1 • Lesson %2").arg(ends[0].unit).arg(ends[0].lastLesson));
  click("studioGroupChip_b");
  EXPECT_EQ(text("studioGroupTitle"), QStringLiteral("B"));
  EXPECT_EQ(firstLine(), QStringLiteral(u"Unit %1 • Lesson %2").arg(ends[1].unit).arg(ends[1].lastLesson));

  click("studioGroupChip_a");
  click("studioNextLesson");
  EXPECT_TRUE(eventually([&] {
    return firstLine() == QStringLiteral(u"Unit %1 • Lesson %2").arg(ends[1].unit).arg(ends[1].firstLesson);
  }));
  const TeacherGroup stored = storedGroups().at(1);
  EXPECT_EQ(std::pair(stored.currentUnitNumber, stored.currentLessonNumber),
            std::pair(ends[1].unit, ends[1].firstLesson));

  click("studioStartGroupLesson");
  EXPECT_EQ(calls_.value(0), QStringLiteral("groups a"));
}

// Wednesday is school day 3: five periods there show as a count and the three earliest; the
// strip and today's line follow the timetable once it is entered.
TEST_F(StudioHomePageTest, TodaysSchoolPeriodsShowOnceATimetableIsEntered) {
  open();
  EXPECT_EQ(text("studioTimetableStripText"),
            QStringLiteral(u"جدول حصص المدرسة: اضغط لإدخال حصصك الرسمية وطباعته PDF"));
  QList<SchoolTimetableSlot> week;
  for (const int period : {6, 2, 7, 1, 4})
    week.append({.dayIndex = 3, .period = period, .classLabel = QStringLiteral("3/%1").arg(period)});
  week.append({.dayIndex = 1, .period = 3, .classLabel = QStringLiteral("1/3")});
  ASSERT_TRUE(runTask(SchoolTimetableService::saveSlots(week)));
  click("studioTimetableStrip");
  EXPECT_EQ(calls_, QStringList{"schedule 0 1"}) << "the official school timetable";
  closePushed();
  EXPECT_TRUE(eventually([this] {
    return text("studioTimetableStripText") ==
           QStringLiteral(u"حصصك اليوم بالمدرسة (5): 3/1 (1st) • 3/2 (2nd) • 3/4 (4th)");
  })) << text("studioTimetableStripText").toStdString();
  EXPECT_EQ(text("studioHeroTodayText"), QStringLiteral(u"الأربعاء • اليوم: 5 حصص بالمدرسة"));
}

TEST_F(StudioHomePageTest, WithoutGroupsTheGroupsTrackInvitesToCreateOne) {
  Preferences::setString(TeacherStudioPreferences::trackKey, QStringLiteral("privateGroups"));
  open();
  click("studioCreateFirstGroup");
  EXPECT_EQ(calls_, QStringList{"groupsTab"});
  click("studioTrackSchool");
  EXPECT_NE(one(QStringLiteral("studioSchoolBody")), nullptr);
  EXPECT_EQ(Preferences::getString(TeacherStudioPreferences::trackKey), QStringLiteral("school"));
}

// Two teachers share the computer and the shell keeps the studio open across a sign-in: the one
// signing in finds their own track and lesson, not the last one's.
TEST_F(StudioHomePageTest, AnotherTeacherSigningInFindsTheirOwnTrackAndLesson) {
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  DeviceStateScope::resetForTesting();
  const auto signIn = [](const QString &email, bool create) {
    if (Cloud::auth().currentUser()) runTask(Cloud::auth().signOut());
    if (create)
      runTask(Cloud::auth().createUserWithEmailAndPassword(email, QStringLiteral("secret1")));
    else
      runTask(Cloud::auth().signInWithEmailAndPassword(email, QStringLiteral("secret1")));
  };
  const QList<UnitEnds> ends = unitEnds(QStringLiteral("prep3"));
  ASSERT_GE(ends.size(), 3);
  signIn(QStringLiteral("mona@school.eg"), true);
  TeacherStudioPreferences::saveNextLesson(QStringLiteral("prep3"), ends[2].unit, ends[2].firstLesson);
  TeacherStudioPreferences::saveTeachingTrack(TeacherTeachingTrack::privateGroups);
  open();
  ASSERT_EQ(page_->state()->unitNumber(), ends[2].unit);
  ASSERT_EQ(page_->state()->track(), TeacherTeachingTrack::privateGroups);

  signIn(QStringLiteral("karim@school.eg"), true);
  const StudioNextLesson karims = TeacherStudioPreferences::loadNextLesson();
  ASSERT_FALSE(karims.gradeId == QLatin1String("prep3") && karims.unitNumber == ends[2].unit);
  EXPECT_TRUE(eventually([this, karims] {
    return page_->state()->gradeId() == karims.gradeId && page_->state()->unitNumber() == karims.unitNumber &&
           page_->state()->track() == TeacherStudioPreferences::loadTeachingTrack();
  })) << "Mona's lesson stays on Karim's studio";
  EXPECT_NE(page_->state()->track(), TeacherTeachingTrack::privateGroups);

  signIn(QStringLiteral("mona@school.eg"), false);
  EXPECT_TRUE(eventually([this, &ends] {
    return page_->state()->unitNumber() == ends[2].unit &&
           page_->state()->track() == TeacherTeachingTrack::privateGroups;
  }));
  runTask(Cloud::auth().signOut());
  DeviceStateScope::resetForTesting();
}

}  // namespace
