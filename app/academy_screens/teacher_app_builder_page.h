// The teacher's screen for the personal student app: three tabs of settings (identity and
// sharing; bookings and the live class; content and students), a live preview with the link,
// the invitation, the QR poster and a preview in the browser, and the save bar. The editing
// state is filled once from the profile signed in when the screen opens; nothing reaches the
// cloud until a save succeeds.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "academy/teacher_app_config.h"
#include "teacher_accounts/teacher_profile.h"

class NoteLabel;
class PageAppBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

class TeacherAppBuilderPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherAppBuilderPage(QWidget *parent = nullptr);

  TeacherAppDraft &draft() { return draft_; }
  // The sanitised slug when it has 3 characters or more, else the account id ("my-app" without one).
  QString cleanSlug() const;
  QString appUrl() const;
  int lastSyncedCount() const { return lastSynced_; }
  bool isSaving() const { return saving_; }

  // True when saved and the screen is still open.
  QCoro::Task<bool> saveConfig(bool silentSuccess = false);
  QCoro::Task<> syncStudentsNow();
  void copyLink();
  QCoro::Task<> shareInvite();
  QCoro::Task<> printQrPoster();
  QCoro::Task<> openLivePreview();

 private:
  void rebuild();
  void refreshPreview();
  void refreshBusy();
  QWidget *signInView();
  QWidget *identityTab();
  QWidget *bookingTab();
  QWidget *contentTab();
  QWidget *previewCard();
  QWidget *shareRow();

  std::optional<TeacherProfile> profile_;
  TeacherAppDraft draft_;
  bool saving_ = false;
  // Asks for a new passcode while the stored one is too short to open the app; empty otherwise.
  QString retiredPasscode_;
  bool printing_ = false;
  bool syncing_ = false;
  int lastSynced_ = 0;
  int currentTab_ = 0;
  QVBoxLayout *root_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  QVBoxLayout *previewSlot_ = nullptr;
  QPointer<QWidget> preview_;
  QPushButton *saveButton_ = nullptr;
  QPushButton *shareButton_ = nullptr;
  QPushButton *posterButton_ = nullptr;
  QPushButton *syncButton_ = nullptr;
  QToolButton *browserButton_ = nullptr;
  QToolButton *barPreview_ = nullptr;
  NoteLabel *linkNotice_ = nullptr;
};
