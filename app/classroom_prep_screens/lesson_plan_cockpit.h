// The interactive mode of the lesson plan tab: the plan as a column of cards on which the
// teacher fills the sheet's header data, picks date and period, toggles strategies, edits each
// section in a sheet, resets to the standard plan and asks the AI for a rewrite in one of two
// styles. Every change goes through the page's operations.
#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>

class ClassroomPrepStudioPage;
class QVBoxLayout;
class QWidget;
struct LessonPlanModel;

class LessonPlanCockpit {
 public:
  static void build(ClassroomPrepStudioPage &page, QVBoxLayout *column);
  // gradeTitle • class • الحصة period • date
  static QString headerLine(const LessonPlanModel &plan);
  // The editor sheet of one section: the trimmed text goes to onSave when it is saved.
  static QCoro::Task<> openSectionEditor(QWidget *host, QString text, std::function<void(const QString &)> onSave,
                                         QString subtitle, QString title, int maxLines);
  static QCoro::Task<> openFrameworkEditor(ClassroomPrepStudioPage &page);
  static QCoro::Task<> pickCustomDate(ClassroomPrepStudioPage &page);
  // Right to left when it holds an Arabic letter and does not start with an ASCII letter or digit.
  static bool sectionTextIsRightToLeft(const QString &text);
  static qreal sectionTextPoints(double fontScale);
};
