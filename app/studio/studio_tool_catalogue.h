// The studio's 24 teacher tools in five categories. Rebuilt whenever the studio redraws, so that
// each tool's opening action carries the lesson context and the pending-bookings count of that
// moment.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct StudioToolItem {
  QString id;
  QString title;
  QString subtitle;
  QString category;
  QString icon;  // a name of the UI kit's icon set
  QColor color;
  std::function<void()> onOpen;
};

struct StudioToolGroup {
  QString title;
  QString subtitle;
  QString icon;
  QColor color;
  QList<StudioToolItem> tools;
};

// The lesson the tools open on: the school position, or the active private group's.
struct StudioToolContext {
  QString gradeId = QStringLiteral("prep3");
  int unitNumber = 1;
  int lessonNumber = 1;
  std::optional<QString> groupId;
};

// What each tool does when it opens, given the context it was built with.
struct StudioToolActions {
  // The three preparation-studio tools open at the school track's position (tab 0 lesson
  // plan, 1 weekly assessment, 2 flashcards).
  std::function<void(int tab)> openPrepStudio;
  std::function<void(const QString &gradeId, int unitNumber)> openUnitCapsule;
  std::function<void(const QString &gradeId)> openQuestionBank;
  std::function<void(const StudioToolContext &context)> openLessonGames;
  std::function<void(const QString &gradeId, int unitNumber)> openDictation;
  std::function<void()> openTalkingDictionary;
  std::function<void(const QString &gradeId, int unitNumber)> openExamSkills;
  std::function<void(const QString &gradeId, int unitNumber)> openExamGenerator;
  std::function<void()> openOnlineExamBuilder;
  std::function<void()> openFreeExamBuilder;
  std::function<void(int tab)> openTeacherBank;
  std::function<void()> openOnlineExamsManager;
  std::function<void()> openAppBuilder;
  std::function<void()> openBookings;
  std::function<void()> openGroupsTab;
  std::function<void()> openCertificates;
  std::function<void()> openCommunicationHub;
  std::function<void(int tab, int view)> openScheduleAndCards;
  std::function<void()> openFinance;
  std::function<void()> openSmartTeacher;
  std::function<void()> openEnglishDictionary;
  std::function<void()> openStudyPlanners;
};

namespace studio_catalogue {
QList<StudioToolItem> buildAllTools(const StudioToolContext &context, int pendingBookings,
                                    const StudioToolActions &actions);
// The five categories in order, each with its tools in catalogue order.
QList<StudioToolGroup> buildToolGroups(const QList<StudioToolItem> &tools);
// The short label of a category card's pill.
QString shortToolChipLabel(const QString &id, const QString &title);
// The tools whose title, subtitle or category holds the query (trimmed, any letter case);
// all of them for an empty query. Catalogue order.
QList<StudioToolItem> search(const QList<StudioToolItem> &tools, const QString &query);
}  // namespace studio_catalogue
