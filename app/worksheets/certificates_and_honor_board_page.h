// The teacher's studio for achievement certificates and the class honour board: two tabs with
// a live A4 preview each, one set of design and branding settings (theme, certificate
// language, signature, centre, date) and one way of adding people (one by one or a pasted
// list). The current tab's document is shared as a PDF, or its first page as a PNG.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "worksheets/certificate_people.h"
#include "worksheets/worksheets_preference_keys.h"

class ChoiceChips;
class PdfPreviewControl;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class QWidget;
class WorksheetAppBar;

struct CertificatesPageInputs {
  int initialTab = 0;  // taken into 0..1
  std::optional<QString> contextTitle;
  std::optional<QList<CertificateRecipient>> recipients;
  std::optional<QList<HonorBoardEntry>> honorEntries;
};

class CertificatesAndHonorBoardPage : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kInstitutionKey = worksheets_preferences::certificateInstitution.name();
  // Text edits reach the previews this long after the last keystroke.
  static constexpr int refreshDelayMs = 350;

  // Pushes the studio on the root navigator, opened on the honour board with these people (a
  // class's ranked students or an exam's best results).
  static void openOnHonorBoard(const QString &contextTitle, QList<CertificateRecipient> recipients,
                               QList<HonorBoardEntry> entries);

  explicit CertificatesAndHonorBoardPage(CertificatesPageInputs inputs = {}, QWidget *parent = nullptr);

  CertificateBatchConfig buildCertConfig() const;
  HonorBoardConfig buildHonorConfig() const;
  QString certificatesPreviewKey() const;
  QString honorPreviewKey() const;
  QString pdfButtonLabel() const;

  const CertificatePeople &people() const { return people_; }
  int currentTab() const;
  int previewRevision() const { return previewRevision_; }
  bool isPngBusy() const { return pngBusy_; }
  CertificateThemeStyle theme() const { return theme_; }
  CertificateLanguage language() const { return language_; }

  void setTheme(CertificateThemeStyle theme);
  void setLanguage(CertificateLanguage language);
  void showTab(int index);
  void addPerson(const QString &name, const QString &group, const QString &achievement, const QString &reason);
  void pasteNames(const QString &pasted, const QString &group);
  void removeRecipient(int index);
  QCoro::Task<> showAddRecipientDialog();
  QCoro::Task<> showBulkNamesDialog();
  QCoro::Task<> shareCurrentPdf();
  QCoro::Task<> shareCurrentPng();

  QLineEdit *teacherField;
  QLineEdit *institutionField;
  QLineEdit *reasonField;
  QLineEdit *boardTitleField;
  QLineEdit *gradeExamField;

 signals:
  void previewsMoved();
  void prefsLoaded();

 private:
  void loadPrefs();
  void savePreferences();
  void schedulePreviewRefresh(bool savePrefs = false);
  void changed();
  void refresh();
  QWidget *buildSharedHeaderSettings();
  QWidget *buildCertificatesTab();
  QWidget *buildHonorBoardTab();
  QWidget *collapsible(const QString &name, const QString &title, QWidget *content);

  CertificatePeople people_;
  CertificateThemeStyle theme_ = CertificateThemeStyle::royalNavyGold;
  CertificateLanguage language_ = CertificateLanguage::arabic;
  bool pngBusy_ = false;
  QString teacherPhoto_;
  QString dateText_;
  int previewRevision_ = 0;
  QTimer refreshTimer_;
  bool saveOnRefresh_ = false;

  WorksheetAppBar *appBar_;
  QTabBar *tabs_;
  QStackedWidget *pages_;
  ChoiceChips *themes_ = nullptr;
  ChoiceChips *languages_ = nullptr;
  QWidget *recipientChips_ = nullptr;
  QPushButton *addButton_ = nullptr, *addHonorButton_ = nullptr;
  QList<QPushButton *> pngButtons_;
  QList<QPushButton *> pdfButtons_;
  QPushButton *certificatePdfButton_ = nullptr;
  PdfPreviewControl *certificatePreview_ = nullptr;
  PdfPreviewControl *honorPreview_ = nullptr;
};
