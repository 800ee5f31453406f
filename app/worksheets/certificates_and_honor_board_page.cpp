#include "worksheets/certificates_and_honor_board_page.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/text_limits.h"
#include "platform/ui/typed_length.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/text_role.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "worksheets/worksheets_log.h"
#include "platform/pdf/pdf_branding_assets.h"
#include "platform/core/preferences.h"
#include "services/teacher_branding_preference_keys.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/icons.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/pdf_preview_control.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/work_progress_dialog.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "worksheets/certificate_pdf_builder.h"
#include "worksheets/honor_board_pdf_builder.h"
#include "worksheets/teacher_print_name.h"
#include "worksheets/worksheet_app_bar.h"
#include "worksheets/worksheet_form_dialog.h"
#include "worksheets/worksheet_look.h"
#include "services/device_state_scope.h"
#include "platform/ui/style_role.h"

namespace {

const QString kCertificatesPreviewName = QStringLiteral("Vespra_Certificates.pdf");
const QString kHonorPreviewName = QStringLiteral("Honor_Board.pdf");
const QString kHonorShareName = QStringLiteral("Tarnavelo_Honor_Board.pdf");
constexpr int kPreviewHeight = 520;
const QString kCertificateFallbackName = QStringLiteral("Tarnavelo_Certificate.pdf");

QLineEdit *textField(const QString &name, const QString &text, QWidget *parent) {
  auto *edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QWidget *captioned(const QString &caption, QWidget *field, QWidget *parent) {
  auto *box = new QWidget(parent);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto *label = new QLabel(caption, box);
  setStyleRole(label, StyleRole::secondaryText);
  column->addWidget(label);
  column->addWidget(field);
  return box;
}

QPushButton *studioButton(const QString &name, const QString &label, QWidget *parent) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QList<FormField> personFields() {
  return {{QStringLiteral("personName"), QStringLiteral(u"اسم الطالب *"), 1, text_limits::kNameMaxChars},
          {QStringLiteral("personGroup"), QStringLiteral(u"الصف الدراسي / المجموعة (اختياري)")},
          {QStringLiteral("personAchievement"), QStringLiteral(u"الدرجة أو المركز (اختياري)")},
          {QStringLiteral("personReason"), QStringLiteral(u"سبب مخصص لهذا الطالب (اختياري)")}};
}
bool personAcceptable(const FormAnswers &a) { return !a.texts[0].trimmed().isEmpty(); }

QList<FormField> bulkFields() {
  return {{QStringLiteral("bulkGroup"), QStringLiteral(u"الصف / المجموعة للجميع")},
          {QStringLiteral("bulkNames"), QStringLiteral(u"اكتب كل اسم في سطر مستقل"), 6, text_limits::kNameMaxChars,
           QStringLiteral(u"الاسم")}};
}

const QString kPersonTitle = QStringLiteral(u"إضافة طالب للشهادة");
const QString kPersonConfirm = QStringLiteral(u"إضافة");
const QString kBulkTitle = QStringLiteral(u"إضافة مجموعة طلاب دفعة واحدة");
const QString kBulkConfirm = QStringLiteral(u"إصدار للجميع");

QString todayText() { return Clock::now().date().toString(QStringLiteral("yyyy/MM/dd")); }

}  // namespace

void CertificatesAndHonorBoardPage::openOnHonorBoard(const QString &contextTitle,
                                                     QList<CertificateRecipient> recipients,
                                                     QList<HonorBoardEntry> entries) {
  Navigator *navigator = Navigator::root();
  if (!navigator) return;
  CertificatesPageInputs inputs;
  inputs.initialTab = 1;
  inputs.contextTitle = contextTitle;
  inputs.recipients = std::move(recipients);
  inputs.honorEntries = std::move(entries);
  auto *studio = new CertificatesAndHonorBoardPage(std::move(inputs));
  studio->setLayoutDirection(Qt::RightToLeft);
  navigator->push(studio);
}

CertificatesAndHonorBoardPage::CertificatesAndHonorBoardPage(CertificatesPageInputs inputs, QWidget *parent)
    : QWidget(parent), dateText_(todayText()) {
  setObjectName(QStringLiteral("certificatesAndHonorBoardPage"));
  setLayoutDirection(Qt::RightToLeft);
  people_ = CertificatePeople::samples();
  if (inputs.recipients) people_.recipients = *inputs.recipients;
  if (inputs.honorEntries) people_.entries = *inputs.honorEntries;
  const QString context = inputs.contextTitle.value_or(QString());
  teacherField = textField(QStringLiteral("teacherSignature"), teacher_print_name::kDefaultName, this);
  typed_length::limit(teacherField, text_limits::kNameMaxChars, QStringLiteral(u"اسم المعلم"));
  institutionField = textField(QStringLiteral("institution"), QStringLiteral("Tarnavelo"), this);
  reasonField =
      textField(QStringLiteral("reason"),
                inputs.contextTitle ? QStringLiteral(u"تقديراً لتفوقه وتميزه في ") + context
                                    : QStringLiteral(u"تقديراً لجهوده المتميزة وتفوقه في مادة اللغة الإنجليزية"),
                this);
  boardTitleField = textField(QStringLiteral("boardTitle"), QStringLiteral(u"لوحة الشرف وأوائل الطلاب"), this);
  gradeExamField = textField(QStringLiteral("gradeExam"),
                             inputs.contextTitle ? context : QStringLiteral(u"أوائل اللغة الإنجليزية 2026/2027"), this);
  refreshTimer_.setSingleShot(true);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] {
    if (saveOnRefresh_) savePreferences();
    saveOnRefresh_ = false;
    changed();
  });
  connect(teacherField, &QLineEdit::textEdited, this, [this] { schedulePreviewRefresh(true); });
  connect(institutionField, &QLineEdit::textEdited, this, [this] { schedulePreviewRefresh(true); });
  for (QLineEdit *edit : {reasonField, boardTitleField, gradeExamField})
    connect(edit, &QLineEdit::textEdited, this, [this] { schedulePreviewRefresh(false); });

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new WorksheetAppBar(QStringLiteral(u"شهادات التقدير ولوحة الشرف"), this);
  appBar_->addAction(QStringLiteral("shareAction"), QStringLiteral("share"), QStringLiteral(u"مشاركة PDF"),
                     [this] { runDetached(shareCurrentPdf()); });
  column->addWidget(appBar_);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("certificateTabs"));
  tabs_->setExpanding(true);
  tabs_->addTab(QStringLiteral(u"شهادات التقدير"));
  tabs_->addTab(QStringLiteral(u"لوحة الشرف A4"));
  column->addWidget(tabs_);
  pages_ = new QStackedWidget(this);
  // Each tab scrolls as a whole, so the open settings never squeeze the fields or the preview.
  for (QWidget *tab : {buildCertificatesTab(), buildHonorBoardTab()}) {
    auto *scroll = new QScrollArea(pages_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(tab);
    pages_->addWidget(scroll);
  }
  column->addWidget(pages_, 1);
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  showTab(std::clamp(inputs.initialTab, 0, 1));
  refresh();
  loadPrefs();
}

int CertificatesAndHonorBoardPage::currentTab() const { return tabs_->currentIndex(); }
void CertificatesAndHonorBoardPage::showTab(int index) { tabs_->setCurrentIndex(index); }

void CertificatesAndHonorBoardPage::loadPrefs() {
  QString school, photo;
  if (const auto &teacher = TeacherAuthService::currentProfileNotifier().value()) {
    school = teacher->schoolName.trimmed();
    photo = teacher->photoUrl.trimmed();
  }
  const QString profile = teacher_print_name::profileName();
  const QString name = teacher_branding_preferences::sheetTeacherName.get().trimmed();
  const QString institution = worksheets_preferences::certificateInstitution.get().trimmed();
  teacherPhoto_ = photo;
  if (!name.isEmpty())
    typed_length::setStoredText(teacherField, name);
  else if (!profile.isEmpty())
    typed_length::setStoredText(teacherField, profile);
  if (!institution.isEmpty())
    institutionField->setText(institution);
  else if (!school.isEmpty())
    institutionField->setText(school);
  changed();
  emit prefsLoaded();
}

void CertificatesAndHonorBoardPage::savePreferences() {
  teacher_branding_preferences::sheetTeacherName.set(teacherField->text().trimmed());
  worksheets_preferences::certificateInstitution.set(institutionField->text().trimmed());
}

void CertificatesAndHonorBoardPage::schedulePreviewRefresh(bool savePrefs) {
  // A later request without saving must not cancel an earlier one's save: a name typed just
  // before another field changes is kept too.
  saveOnRefresh_ = saveOnRefresh_ || savePrefs;
  refreshTimer_.start(Clock::scaled(refreshDelayMs));
}

void CertificatesAndHonorBoardPage::changed() {
  ++previewRevision_;
  refresh();
  emit previewsMoved();
}

CertificateBatchConfig CertificatesAndHonorBoardPage::buildCertConfig() const {
  CertificateBatchConfig config;
  config.titleAr = QStringLiteral(u"شهادة تقدير");
  config.titleEn = QStringLiteral("Certificate of Achievement");
  config.reason = reasonField->text().trimmed();
  config.teacherName = teacherField->text().trimmed();
  config.teacherPhoto = teacherPhoto_;
  config.institution = institutionField->text().trimmed();
  config.dateText = dateText_.trimmed();
  config.theme = theme_;
  config.language = language_;
  config.recipients = people_.recipients;
  return config;
}

HonorBoardConfig CertificatesAndHonorBoardPage::buildHonorConfig() const {
  HonorBoardConfig config;
  config.boardTitle = boardTitleField->text().trimmed();
  config.gradeOrExam = gradeExamField->text().trimmed();
  config.teacherName = teacherField->text().trimmed();
  config.teacherPhoto = teacherPhoto_;
  config.institution = institutionField->text().trimmed();
  config.dateText = dateText_.trimmed();
  config.theme = theme_;
  config.entries = people_.entries;
  return config;
}

QString CertificatesAndHonorBoardPage::certificatesPreviewKey() const {
  return QStringLiteral("cert_pdf_%1_%2_%3_%4")
      .arg(certificateThemeName(theme_), certificateLanguageName(language_))
      .arg(people_.recipients.size())
      .arg(previewRevision_);
}

QString CertificatesAndHonorBoardPage::honorPreviewKey() const {
  return QStringLiteral("honor_pdf_%1_%2_%3")
      .arg(certificateThemeName(theme_))
      .arg(people_.entries.size())
      .arg(previewRevision_);
}

QString CertificatesAndHonorBoardPage::pdfButtonLabel() const {
  const qsizetype n = people_.recipients.size();
  return n <= 1 ? QStringLiteral(u"حفظ / مشاركة PDF") : QStringLiteral(u"PDF (%1 شهادات)").arg(n);
}

QWidget *CertificatesAndHonorBoardPage::collapsible(const QString &name, const QString &title, QWidget *content) {
  auto *box = new QWidget(this);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto *toggle = new QToolButton(box);
  toggle->setObjectName(name);
  toggle->setText(title);
  toggle->setCheckable(true);
  toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toggle->setArrowType(Qt::LeftArrow);
  toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  toggle->setAutoRaise(true);
  setTextRole(toggle, TextRole::label);
  column->addWidget(toggle);
  column->addWidget(content);
  content->setVisible(false);
  connect(toggle, &QToolButton::toggled, content, [toggle, content](bool open) {
    content->setVisible(open);
    toggle->setArrowType(open ? Qt::DownArrow : Qt::LeftArrow);
  });
  return box;
}

QWidget *CertificatesAndHonorBoardPage::buildSharedHeaderSettings() {
  auto *settings = new QWidget(this);
  auto *column = new QVBoxLayout(settings);
  column->setContentsMargins(4, 0, 4, 4);
  QStringList themeLabels;
  for (CertificateThemeStyle theme : allCertificateThemes()) themeLabels << worksheet_look::themeLabel(theme);
  themes_ = new ChoiceChips(themeLabels, ChoiceChips::Mode::single, settings);
  themes_->setObjectName(QStringLiteral("certificateThemes"));
  const QList<CertificateThemeStyle> themes = allCertificateThemes();
  for (int i = 0; i < themes.size(); ++i) {
    worksheet_look::setThemeSwatch(themes_->chip(i), worksheet_look::accentFor(themes[i]));
  }
  connect(themes_, &ChoiceChips::selectionChanged, this, [this, themes] {
    if (themes_->selectedIndex() >= 0) setTheme(themes[themes_->selectedIndex()]);
  });
  column->addWidget(themes_);
  auto *languageRow = new QHBoxLayout;
  languageRow->addWidget(new QLabel(QStringLiteral(u"لغة الشهادة:"), settings));
  languages_ =
      new ChoiceChips({QStringLiteral(u"العربية"), QStringLiteral("English")}, ChoiceChips::Mode::single, settings);
  languages_->setObjectName(QStringLiteral("certificateLanguages"));
  connect(languages_, &ChoiceChips::selectionChanged, this, [this] {
    setLanguage(languages_->selectedIndex() == 1 ? CertificateLanguage::english : CertificateLanguage::arabic);
  });
  languageRow->addWidget(languages_, 1);
  column->addLayout(languageRow);
  auto *names = new QHBoxLayout;
  names->addWidget(captioned(QStringLiteral(u"توقيع المعلم"), teacherField, settings));
  names->addWidget(captioned(QStringLiteral(u"السنتر / السلسلة"), institutionField, settings));
  column->addLayout(names);
  column->addWidget(captioned(QStringLiteral(u"نص التقدير العام"), reasonField, settings));
  auto *buttons = new QHBoxLayout;
  addButton_ = studioButton(QStringLiteral("addRecipientButton"), QString(), settings);
  setStyleRole(addButton_, StyleRole::text);
  connect(addButton_, &QPushButton::clicked, this, [this] { runDetached(showAddRecipientDialog()); });
  auto *bulk = studioButton(QStringLiteral("bulkNamesButton"), QStringLiteral(u"استيراد قائمة أسماء"), settings);
  setStyleRole(bulk, StyleRole::text);
  connect(bulk, &QPushButton::clicked, this, [this] { runDetached(showBulkNamesDialog()); });
  buttons->addWidget(addButton_);
  buttons->addWidget(bulk);
  buttons->addStretch(1);
  column->addLayout(buttons);
  recipientChips_ = new QWidget(settings);
  recipientChips_->setObjectName(QStringLiteral("recipientChips"));
  new QHBoxLayout(recipientChips_);
  column->addWidget(recipientChips_);
  return collapsible(QStringLiteral("designSection"), QStringLiteral(u"إعدادات التصميم والبراندينج والقائمة"),
                     settings);
}

QWidget *CertificatesAndHonorBoardPage::buildCertificatesTab() {
  auto *tab = new QWidget(this);
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(16, 10, 16, 10);
  column->addWidget(buildSharedHeaderSettings());
  auto *row = new QHBoxLayout;
  auto *png = studioButton(QStringLiteral("certificatePngButton"), QStringLiteral(u"حفظ / مشاركة PNG"), tab);
  setStyleRole(png, StyleRole::text);
  connect(png, &QPushButton::clicked, this, [this] { runDetached(shareCurrentPng()); });
  certificatePdfButton_ = studioButton(QStringLiteral("certificatePdfButton"), QString(), tab);
  connect(certificatePdfButton_, &QPushButton::clicked, this, [this] { runDetached(shareCurrentPdf()); });
  row->addWidget(png);
  row->addWidget(certificatePdfButton_);
  row->addStretch(1);
  column->addLayout(row);
  pngButtons_ << png;
  pdfButtons_ << certificatePdfButton_;
  certificatePreview_ = new PdfPreviewControl(tab);
  certificatePreview_->setObjectName(QStringLiteral("certificatePreview"));
  certificatePreview_->setDocumentName(kCertificatesPreviewName);
  certificatePreview_->setMinimumHeight(kPreviewHeight);
  column->addWidget(certificatePreview_, 1);
  return tab;
}

QWidget *CertificatesAndHonorBoardPage::buildHonorBoardTab() {
  auto *tab = new QWidget(this);
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(16, 10, 16, 10);
  auto *fields = new QWidget(tab);
  auto *fieldColumn = new QVBoxLayout(fields);
  fieldColumn->setContentsMargins(4, 0, 4, 4);
  fieldColumn->addWidget(captioned(QStringLiteral(u"عنوان لوحة الشرف"), boardTitleField, fields));
  fieldColumn->addWidget(captioned(QStringLiteral(u"اسم الاختبار / الصف الدراسي"), gradeExamField, fields));
  auto *buttons = new QHBoxLayout;
  addHonorButton_ = studioButton(QStringLiteral("addHonorButton"), QString(), fields);
  setStyleRole(addHonorButton_, StyleRole::text);
  connect(addHonorButton_, &QPushButton::clicked, this, [this] { runDetached(showAddRecipientDialog()); });
  auto *bulk = studioButton(QStringLiteral("honorBulkButton"), QStringLiteral(u"استيراد أسماء"), fields);
  setStyleRole(bulk, StyleRole::text);
  connect(bulk, &QPushButton::clicked, this, [this] { runDetached(showBulkNamesDialog()); });
  buttons->addWidget(addHonorButton_);
  buttons->addWidget(bulk);
  buttons->addStretch(1);
  fieldColumn->addLayout(buttons);
  column->addWidget(collapsible(QStringLiteral("boardSection"), QStringLiteral(u"بيانات لوحة الشرف والأوائل"), fields));
  auto *row = new QHBoxLayout;
  auto *png = studioButton(QStringLiteral("honorPngButton"), QStringLiteral(u"مشاركة صورة PNG"), tab);
  setStyleRole(png, StyleRole::text);
  connect(png, &QPushButton::clicked, this, [this] { runDetached(shareCurrentPng()); });
  auto *pdf = studioButton(QStringLiteral("honorPdfButton"), QStringLiteral(u"مشاركة PDF A4"), tab);
  connect(pdf, &QPushButton::clicked, this, [this] { runDetached(shareCurrentPdf()); });
  row->addWidget(png);
  row->addWidget(pdf);
  row->addStretch(1);
  column->addLayout(row);
  pngButtons_ << png;
  pdfButtons_ << pdf;
  honorPreview_ = new PdfPreviewControl(tab);
  honorPreview_->setObjectName(QStringLiteral("honorPreview"));
  honorPreview_->setDocumentName(kHonorPreviewName);
  honorPreview_->setMinimumHeight(kPreviewHeight);
  column->addWidget(honorPreview_, 1);
  return tab;
}

void CertificatesAndHonorBoardPage::setTheme(CertificateThemeStyle theme) {
  theme_ = theme;
  changed();
}

void CertificatesAndHonorBoardPage::setLanguage(CertificateLanguage language) {
  language_ = language;
  changed();
}

void CertificatesAndHonorBoardPage::addPerson(const QString &name, const QString &group, const QString &achievement,
                                              const QString &reason) {
  people_.add(name, group, achievement, reason);
  changed();
}

void CertificatesAndHonorBoardPage::pasteNames(const QString &pasted, const QString &group) {
  if (people_.replaceWithNames(pasted, group)) changed();
}

void CertificatesAndHonorBoardPage::removeRecipient(int index) {
  if (people_.removeAt(index)) changed();
}

QCoro::Task<> CertificatesAndHonorBoardPage::showAddRecipientDialog() {
  QPointer<CertificatesAndHonorBoardPage> self = this;
  const auto answers =
      co_await worksheet_form::ask(this, kPersonTitle, personFields(), kPersonConfirm, personAcceptable);
  if (!self || !answers) co_return;
  addPerson(answers->texts[0], answers->texts[1], answers->texts[2], answers->texts[3]);
}

QCoro::Task<> CertificatesAndHonorBoardPage::showBulkNamesDialog() {
  QPointer<CertificatesAndHonorBoardPage> self = this;
  const auto answers = co_await worksheet_form::ask(this, kBulkTitle, bulkFields(), kBulkConfirm, {});
  if (!self || !answers) co_return;
  pasteNames(answers->texts[1], answers->texts[0]);
}

QCoro::Task<> CertificatesAndHonorBoardPage::shareCurrentPdf() {
  QPointer<CertificatesAndHonorBoardPage> self = this;
  savePreferences();
  if (currentTab() == 1) {
    const QByteArray bytes = co_await HonorBoardPdfBuilder::buildPdfBytes(buildHonorConfig());
    if (self) pdf_output::share(bytes, kHonorShareName);
    co_return;
  }
  const QString name = QStringLiteral("Tarnavelo_Certificates_%1.pdf").arg(people_.recipients.size());
  // A page per recipient: a whole class's batch shows its progress and can be cancelled.
  const auto progress = std::make_shared<WorkProgress>();
  const QByteArray bytes =
      co_await WorkProgressDialog::runWhile(this, QStringLiteral(u"جارٍ تجهيز الشهادات..."), progress,
                                            CertificatePdfBuilder::buildPdfBytes(buildCertConfig(), progress));
  if (!self) co_return;
  if (progress->isCancelled()) {
    SnackBar::show(WorkProgressDialog::cancelledMessage(), SnackBarKind::info, SnackBar::shortDurationMs);
    co_return;
  }
  pdf_output::share(bytes, name);
}

QCoro::Task<> CertificatesAndHonorBoardPage::shareCurrentPng() {
  if (pngBusy_) co_return;
  QPointer<CertificatesAndHonorBoardPage> self = this;
  pngBusy_ = true;
  refresh();
  savePreferences();
  const QString teacher = teacherField->text().trimmed();
  std::optional<QString> saved;
  try {
    if (currentTab() == 1) {
      const QByteArray bytes = co_await HonorBoardPdfBuilder::buildPdfBytes(buildHonorConfig());
      saved = co_await PdfBrandingAssets::sharePdfFirstPageAsPng(
          QStringLiteral(u"لوحة الشرف والأوائل — ") + teacher, kHonorShareName, bytes,
          QStringLiteral(u"لوحة الشرف — ") + gradeExamField->text().trimmed(), 250);
    } else {
      const QString name = people_.recipients.isEmpty() ? QStringLiteral(u"الطالب") : people_.recipients.first().name;
      const QByteArray bytes = co_await CertificatePdfBuilder::buildPdfBytes(buildCertConfig());
      saved = co_await PdfBrandingAssets::sharePdfFirstPageAsPng(
          QStringLiteral(u"شهادة تقدير للطالب ") + name + QStringLiteral(u" — ") + teacher, kCertificateFallbackName,
          bytes, QStringLiteral(u"شهادة تقدير — ") + name, 300);
    }
  } catch (...) {
    // The user is told below that the picture could not be saved; the cause goes to the log.
    qCWarning(lcWorksheets).noquote() << "CertificatesAndHonorBoardPage.sharePng error:"
                                      << logging::describe(std::current_exception());
    saved.reset();
  }
  if (!self) co_return;
  pngBusy_ = false;
  refresh();
  pdf_output::tellPictureShared(saved);
}

void CertificatesAndHonorBoardPage::refresh() {
  const QColor accent = worksheet_look::accentFor(theme_);
  appBar_->setAccent(accent);
  for (QPushButton *button : pdfButtons_)
    applyAccentLook(button, accent, AccentLook::filled, {}, 10, AccentPadding::roomy);
  for (QPushButton *button : pngButtons_) {
    button->setEnabled(!pngBusy_);
    if (pngBusy_) button->setText(QStringLiteral(u"جارٍ التجهيز..."));
  }
  if (!pngBusy_) {
    pngButtons_[0]->setText(QStringLiteral(u"حفظ / مشاركة PNG"));
    pngButtons_[1]->setText(QStringLiteral(u"مشاركة صورة PNG"));
  }
  certificatePdfButton_->setText(bidi::rightToLeftButtonText(pdfButtonLabel()));
  addButton_->setText(QStringLiteral(u"إضافة طالب (%1)").arg(people_.recipients.size()));
  addHonorButton_->setText(QStringLiteral(u"إضافة متفوق (%1)").arg(people_.entries.size()));
  themes_->setSelected({static_cast<int>(allCertificateThemes().indexOf(theme_))});
  languages_->setSelected({language_ == CertificateLanguage::english ? 1 : 0});

  // One chip per recipient; a lone recipient cannot be deleted.
  QLayout *chips = recipientChips_->layout();
  clearLayout(chips);
  const bool deletable = people_.recipients.size() >= 2;
  for (int i = 0; i < people_.recipients.size(); ++i) {
    auto *chip = new QToolButton(recipientChips_);
    chip->setObjectName(QStringLiteral("recipientChip%1").arg(i));
    chip->setText(worksheet_look::buttonText(people_.recipients[i].name));
    chip->setToolButtonStyle(deletable ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    if (deletable) {
      chip->setIcon(Icons::icon(QStringLiteral("close"), worksheet_look::wrongRed(), 14));
      connect(chip, &QToolButton::clicked, this, [this, i] { removeRecipient(i); });
    }
    chips->addWidget(chip);
  }
  if (auto *row = qobject_cast<QHBoxLayout *>(chips)) row->addStretch(1);

  const CertificateBatchConfig certificates = buildCertConfig();
  certificatePreview_->setSource(certificatesPreviewKey(),
                                 [certificates] { return CertificatePdfBuilder::buildPdfBytes(certificates); });
  const HonorBoardConfig board = buildHonorConfig();
  honorPreview_->setSource(honorPreviewKey(), [board] { return HonorBoardPdfBuilder::buildPdfBytes(board); });
}

#include "moc_certificates_and_honor_board_page.cpp"
