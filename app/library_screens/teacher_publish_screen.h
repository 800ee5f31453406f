// The teacher's way to send a study file (a PDF) to the library for review: an upload form
// under a banner and the teacher's account card, and the live list of everything sent with its
// review state. Name and phone come from the signed-in profile, else from the last submission.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "platform/cloud/listener_registration.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class ChoiceChips;
struct TeacherSubmission;

class TeacherPublishScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherPublishScreen(QWidget *parent = nullptr);

  static const QStringList &terms();
  static const QStringList &materialKinds();
  // "<size> ميجابايت" with two decimals.
  static QString sizeText(qint64 bytes);
  // "2026/3/7": year, month and day in local time without leading zeros.
  static QString sentDateText(const QDateTime &created);

  int tabIndex() const;
  void setTab(int index);
  void setFile(const QString &path);
  bool isUploading() const { return uploading_; }
  QCoro::Task<> submit();
  QCoro::Task<> pickFile();

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  QWidget *buildForm();
  QWidget *buildHero();
  QWidget *section(const QString &icon, const QString &label, QWidget *field, QLabel **error = nullptr);
  void rebuildAccountCard();
  void syncProfileToForm();
  void showUploading();
  void showSubmissionsLoading();
  void showSubmissions(const QList<TeacherSubmission> &list);
  bool validate();
  void arrangeForWidth(int width);

  QStackedWidget *pages_ = nullptr;
  ChoiceChips *tabs_ = nullptr;
  QWidget *accountCard_ = nullptr;
  QWidget *accountContent_ = nullptr;
  QVBoxLayout *accountLayout_ = nullptr;
  QLineEdit *title_ = nullptr;
  QLineEdit *teacherName_ = nullptr;
  QLineEdit *phone_ = nullptr;
  QPlainTextEdit *notes_ = nullptr;
  QComboBox *grade_ = nullptr;
  QComboBox *term_ = nullptr;
  QComboBox *kind_ = nullptr;
  QLabel *titleError_ = nullptr;
  QLabel *nameError_ = nullptr;
  QPushButton *fileBox_ = nullptr;
  QPushButton *send_ = nullptr;
  QProgressBar *progress_ = nullptr;
  QLabel *progressText_ = nullptr;
  QWidget *termKindRow_ = nullptr;
  QWidget *namePhoneRow_ = nullptr;
  QVBoxLayout *list_ = nullptr;
  ListenerRegistration listening_;
  std::optional<QString> filePath_;
  std::optional<QString> fileName_;
  std::optional<qint64> fileSize_;
  bool uploading_ = false;
  double progressValue_ = 0;
};
