// The teacher's studio tab in its first form: one entry per studio action, each a callback of
// the shell.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

struct TeacherStudioHomeCallbacks {
  std::function<void(std::optional<QString> gradeId, std::optional<int> unitNumber)> openExamGenerator;
  std::function<void()> openFreeExamBuilder;
  std::function<void()> openOnlineExamBuilder;
  std::function<void()> openOnlineExamsManager;
  std::function<void()> openAiTeacher;
  std::function<void()> openStudyPlanners;
  std::function<void()> openOwnPublicPage;
  std::function<void()> openGroups;
  std::function<void()> openRevisionSheet;
  std::function<void()> openDictation;
  std::function<void()> openCertificates;
  std::function<void()> openBookings;
};

class TeacherStudioHomePage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherStudioHomePage(TeacherStudioHomeCallbacks callbacks, QWidget *parent = nullptr);

 private:
  TeacherStudioHomeCallbacks callbacks_;
};
