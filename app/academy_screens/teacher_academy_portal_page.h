// A teacher's academy as a student or a parent enters it: by slug, id or link and the student's
// code, remembered between starts. It shows a progress indicator, the join view (with the
// teachers' directory), the student-code gate, the expired-enrolment gate, or the academy body
// with its three pages (home, tools, content), and opens the learning tools the teacher allows
// on the student's grade, unit and lesson.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "academy/academy_directory.h"
#include "academy/academy_state.h"

class QVBoxLayout;

struct TeacherAcademyPortalInputs {
  std::optional<QString> teacherSlug;
  std::optional<QString> studentCode;
  std::optional<QString> initialTool;
  bool embedded = false;
  std::function<void(bool loaded)> onLoaded;
};

class TeacherAcademyPortalPage : public QWidget {
  Q_OBJECT
 public:
  enum class View { loading, join, codeGate, expiredGate, body };

  explicit TeacherAcademyPortalPage(TeacherAcademyPortalInputs inputs = {}, QWidget *parent = nullptr);

  View view() const;
  const AcademyState &state() const { return state_; }
  QString message() const { return message_; }
  QString codeMessage() const { return codeMessage_; }
  bool isLoading() const { return loading_; }
  bool isDirectoryLoaded() const { return directoryLoaded_; }
  const QList<AcademyDirectoryEntry> &directory() const { return directory_; }
  int selectedTab() const { return selectedTab_; }
  void setSelectedTab(int tab);

  QCoro::Task<> loadAcademy(QString input, QString code, bool remember);
  void switchAcademy();
  // Opens the tool in the teacher's frame when the teacher left it on; the frame pushed, or null.
  QWidget *openLearningTool(const QString &toolId);

 private:
  QCoro::Task<> bootstrap();
  QCoro::Task<> loadDirectory();
  void rebuild();
  void fillDirectoryList();
  QWidget *topBar();
  QWidget *joinView();
  QWidget *codeGate();
  QWidget *expiredGate();
  QWidget *bottomNav();
  QWidget *academyBody();
  QWidget *homePage();
  QWidget *toolsPage();
  QWidget *contentPage();
  QWidget *personalCard();
  QWidget *inlineLogin();
  QWidget *teacherHeader(bool gate);
  QString reloadSlug() const;

  TeacherAcademyPortalInputs inputs_;
  AcademyState state_;
  bool loading_ = true;
  QString message_;
  QString codeMessage_;
  int selectedTab_ = 0;
  bool initialToolOpened_ = false;
  int contentSegment_ = 0;
  bool showAllGrades_ = false;
  QString slugText_;
  QString codeText_;
  QString searchText_;
  QString directoryMode_ = QStringLiteral("all");
  bool directoryLoading_ = false;
  bool directoryLoaded_ = false;
  QList<AcademyDirectoryEntry> directory_;
  QVBoxLayout *root_ = nullptr;
  QVBoxLayout *directoryList_ = nullptr;
};
