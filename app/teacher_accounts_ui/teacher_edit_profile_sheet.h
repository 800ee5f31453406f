// The one place a signed-in teacher edits the own profile: photo and cover, the names on the
// page and on printed exams, the privacy switches, contact numbers, channels, centre
// schedules, teaching places, governorate and bio. It is staged: everything lives in the
// sheet until the save button writes it in one call; dismissing it drops the edits. Pictures
// are uploaded as soon as they are picked, and the profile refers to them only after a save;
// those it does not refer to when the sheet closes are removed again.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/json.h"
#include "teacher_accounts/teacher_profile.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ToggleSwitch;
class QVBoxLayout;
class TeacherAvatarWidget;
class TeacherCoverStrip;

class TeacherEditProfileSheet : public QWidget {
  Q_OBJECT
 public:
  using QWidget::show;
  // True when closed by a successful save; false when dismissed any other way.
  static QCoro::Task<bool> show(QWidget *context, TeacherProfile profile);

  TeacherEditProfileSheet(const TeacherProfile &profile, std::function<void()> onSaved, QWidget *parent = nullptr);

  // The editor's working values, for the screen's own parts and tests.
  const QList<Json> &centerSchedules() const { return centerSchedules_; }
  const QString &photoUrl() const { return photoUrl_; }
  const QString &coverUrl() const { return coverUrl_; }
  bool isSaving() const { return isSaving_; }

  // As tall as the window lets it be: the fields scroll between the header and the button.
  QSize sizeHint() const override { return QSize(680, 1600); }
  bool hasHeightForWidth() const override { return false; }

  QCoro::Task<> handleSave();
  QCoro::Task<> pickAndUploadPhoto();
  QCoro::Task<> pickAndUploadCover();
  QCoro::Task<> openAddOrEditScheduleDialog(std::optional<Json> entry = std::nullopt, int index = -1);
  void importSchedulesFromGroups();
  void removeSchedule(int index);
  void setCoverValue(const QString &value);

 private:
  // The first text that is longer than the store takes, said in Arabic; empty when all fit.
  QString lengthRefusal() const;
  QWidget *buildHeader();
  QWidget *buildImages();
  QWidget *buildSwitches();
  QWidget *buildSchedules();
  QWidget *buildSafetyRows();
  QLineEdit *addField(QVBoxLayout *into, const QString &objectName, const QString &label, const QString &hint,
                      const QString &note = {});
  void rebuildSchedules();
  void refreshBusy();
  void drawCameraIcons();
  // Picks an image file and uploads it as the kind; empty when nothing was picked.
  QCoro::Task<std::optional<QString>> pickAndUpload(QString kind);

  std::function<void()> onSaved_;
  // The pictures uploaded from this sheet; those the profile does not refer to once it closed
  // (picked again, or the sheet dismissed unsaved) are removed from the store.
  std::shared_ptr<QStringList> uploadedHere_ = std::make_shared<QStringList>();
  QLineEdit *displayName_ = nullptr, *examHeaderNameEn_ = nullptr, *schoolName_ = nullptr, *phone_ = nullptr,
            *whatsapp_ = nullptr, *telegram_ = nullptr, *facebook_ = nullptr, *teachingLocations_ = nullptr,
            *governorate_ = nullptr;
  QPlainTextEdit *bio_ = nullptr;
  ToggleSwitch *allowReviews_ = nullptr, *allowContact_ = nullptr;
  QLabel *reviewsLine_ = nullptr, *contactLine_ = nullptr;
  QString photoUrl_;
  QString coverUrl_;
  QList<Json> centerSchedules_;
  bool isSaving_ = false;
  bool isUploadingPhoto_ = false;
  bool isUploadingCover_ = false;

  TeacherCoverStrip *cover_ = nullptr;
  TeacherAvatarWidget *photo_ = nullptr;
  QPushButton *coverButton_ = nullptr;
  QPushButton *photoBadge_ = nullptr;
  QPushButton *saveButton_ = nullptr;
  QVBoxLayout *scheduleList_ = nullptr;
};
