// The teacher's own material submissions: a short form that sends a PDF to the library for
// review, with the upload's progress, and the live list of what the teacher has sent with
// each one's review state.
#pragma once
#include <QCoroTask>
#include <QWidget>

#include "platform/cloud/listener_registration.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
struct TeacherSubmission;

class TeacherSubmissionsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherSubmissionsPage(QWidget *parent = nullptr);

  void setFilePath(const QString &path);
  QCoro::Task<> submit();
  QCoro::Task<> pickFile();
  bool isSending() const { return sending_; }

 private:
  QWidget *buildForm();
  void showList(const QList<TeacherSubmission> &list);
  void listen();

  QLineEdit *title_ = nullptr;
  QComboBox *grade_ = nullptr;
  QComboBox *term_ = nullptr;
  QComboBox *kind_ = nullptr;
  QLineEdit *teacherName_ = nullptr;
  QLineEdit *phone_ = nullptr;
  QLineEdit *notes_ = nullptr;
  QLabel *fileLabel_ = nullptr;
  QPushButton *send_ = nullptr;
  QProgressBar *progress_ = nullptr;
  QVBoxLayout *list_ = nullptr;
  ListenerRegistration listening_;
  QString filePath_;
  bool sending_ = false;
};
