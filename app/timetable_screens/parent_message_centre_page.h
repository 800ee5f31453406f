// The parent message centre: the teacher picks a group and a student (today's absentees offered
// first), one of the ready-made follow-up messages and an optional note, sees the finished text
// and opens the parent's WhatsApp chat with it, or copies it. A parent without a usable number
// gets one recorded first; the number is saved into the groups ledger.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"
#include "timetable/parent_message_template.h"

class PageAppBar;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class TeacherCommunicationHubPage : public QWidget {
  Q_OBJECT
 public:
  static QString defaultTeacherName();  // "معلم اللغة الإنجليزية"

  explicit TeacherCommunicationHubPage(std::optional<QString> groupId = std::nullopt, QWidget *parent = nullptr);
  ~TeacherCommunicationHubPage() override;

  bool isLoading() const { return loading_; }
  const QList<TeacherGroup> &groups() const { return groups_; }
  std::optional<TeacherGroup> selectedGroup() const;
  std::optional<GroupStudent> selectedStudent() const;
  CommunicationTemplateKind templateKind() const { return kind_; }
  const QString &teacherName() const { return teacherName_; }
  const QString &todayDate() const { return todayDate_; }
  // The preview's text.
  QString message() const;

  QCoro::Task<> sendWhatsApp();
  void copyMessage();
  // Shows the phone dialog and saves a new number into the ledger; the dialog's answer.
  QCoro::Task<std::optional<QString>> editStudentPhoneDialog(QString groupId, QString studentId,
                                                             bool sendAfterSave = false);

 signals:
  void selectionChanged();

 private:
  QCoro::Task<> loadData(std::optional<QString> groupId);
  void showState();
  void rebuildChoices();
  void refreshPreview();
  void selectGroup(const QString &groupId);
  void selectStudent(const QString &studentId);
  void setTemplate(CommunicationTemplateKind kind);

  QList<TeacherGroup> groups_;
  QString selectedGroupId_;
  QString selectedStudentId_;
  CommunicationTemplateKind kind_ = CommunicationTemplateKind::absenceToday;
  bool loading_ = true;
  QString teacherName_;
  QString todayDate_;

  PageAppBar *appBar_ = nullptr;
  QStackedWidget *body_ = nullptr;
  QWidget *loadingView_ = nullptr;
  QWidget *emptyView_ = nullptr;
  QWidget *composerView_ = nullptr;
  QVBoxLayout *choices_ = nullptr;
  QWidget *choicesBox_ = nullptr;
  QPlainTextEdit *note_ = nullptr;
  QLabel *preview_ = nullptr;
  QWidget *bottomBar_ = nullptr;
  QPushButton *sendButton_ = nullptr;
  QPushButton *copyButton_ = nullptr;
};
