#include "worksheets/unit_revision_sheet_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/accent_button_look.h"
#include "platform/core/detached_task.h"
#include "platform/core/preferences.h"
#include "platform/core/text_limits.h"
#include "services/teacher_branding_preference_keys.h"
#include "platform/ui/tab_accent.h"
#include "platform/ui/icons.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/pdf_preview_control.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/typed_length.h"
#include "services/ai_failure_message.h"
#include "services/gemini_proxy_service.h"
#include "worksheets/revision_content_editor_tab.h"
#include "worksheets/revision_studio_settings_tab.h"
#include "worksheets/teacher_print_name.h"
#include "worksheets/unified_curriculum_selector.h"
#include "worksheets/unit_revision_pdf_builder.h"
#include "worksheets/worksheet_app_bar.h"
#include "worksheets/worksheet_look.h"
#include "services/device_state_scope.h"

namespace {

QLineEdit *lineField(const QString &name, QWidget *parent, const QString &text = {}) {
  auto *edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton *pageButton(const QString &name, const QString &label, const QString &icon, QWidget *parent) {
  auto *b = new QPushButton(label, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  if (!icon.isEmpty()) b->setIcon(Icons::icon(icon, Qt::white, 18));
  return b;
}

}  // namespace

UnitRevisionSheetPage::UnitRevisionSheetPage(QString gradeId, int unitNumber, QWidget *parent)
    : QWidget(parent),
      selectedGradeId_(UnitRevisionDataLoader::normalizeGradeId(gradeId)),
      selectedUnitNumber_(unitNumber) {
  setObjectName(QStringLiteral("unitRevisionSheetPage"));
  setLayoutDirection(Qt::RightToLeft);
  teacherNameField = lineField(QStringLiteral("teacherName"), this);
  typed_length::limit(teacherNameField, text_limits::kNameMaxChars, QStringLiteral(u"اسم المعلم"));
  teacherSubtitleField =
      lineField(QStringLiteral("teacherSubtitle"), this, UnitRevisionSheetModel::defaultTeacherSubtitle);
  teacherPhoneField = lineField(QStringLiteral("teacherPhone"), this);
  customTitleField = lineField(QStringLiteral("customTitle"), this);
  footerNoteField = lineField(QStringLiteral("footerNote"), this);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new WorksheetAppBar(QStringLiteral(u"شيت المراجعة وكبسولة الوحدة"), this);
  shareAction_ = appBar_->addAction(QStringLiteral("shareAction"), QStringLiteral("share"),
                                    QStringLiteral(u"مشاركة ملف PDF"), [this] { runDetached(sharePdf()); });
  printAction_ = appBar_->addAction(QStringLiteral("printAction"), QStringLiteral("print"),
                                    QStringLiteral(u"طباعة مباشرة A4"), [this] { runDetached(printPdf()); });
  column->addWidget(appBar_);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("revisionTabs"));
  tabs_->setExpanding(true);
  for (const QString &label :
       {QStringLiteral(u"التخصيص والمظهر"), QStringLiteral(u"تحرير المحتوى"), QStringLiteral(u"معاينة A4")})
    tabs_->addTab(label);
  column->addWidget(tabs_);
  column->addWidget(buildTopSelectorBar());

  body_ = new QStackedWidget(this);
  auto *spinner = new QLabel(QStringLiteral(u"جاري تجهيز شيت الوحدة..."), body_);
  spinner->setObjectName(QStringLiteral("loadingRing"));
  spinner->setAlignment(Qt::AlignCenter);
  body_->addWidget(spinner);
  pages_ = new QStackedWidget(body_);
  settingsTab_ = new RevisionStudioSettingsTab(*this, pages_);
  contentTab_ = new RevisionContentEditorTab(*this, pages_);
  pages_->addWidget(settingsTab_);
  pages_->addWidget(contentTab_);
  pages_->addWidget(buildPdfPreviewTab());
  body_->addWidget(pages_);
  column->addWidget(body_, 1);
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  // The AI button follows the capsule request's wait.
  connect(&aiWait_, &CancellableWait::changed, this, &UnitRevisionSheetPage::refresh);

  refresh();
  loadBrandingPrefs();
  runDetached(loadGradeUnitsAndSheet());
}

QString UnitRevisionSheetPage::sheetFileName(const UnitRevisionSheetModel &model) {
  return model.gradeId.toUpper() + QStringLiteral("_Unit") + QString::number(model.unitNumber) +
         QStringLiteral("_Revision_Capsule.pdf");
}

QString UnitRevisionSheetPage::previewKey() const {
  if (!model_) return {};
  return QStringLiteral("rev_pdf_%1_u%2_%3").arg(model_->gradeId).arg(model_->unitNumber).arg(pdfRevision_);
}

QColor UnitRevisionSheetPage::accent() const {
  return model_ ? worksheet_look::accentFor(model_->theme) : worksheet_look::defaultAccent();
}

QWidget *UnitRevisionSheetPage::buildTopSelectorBar() {
  auto *bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("revisionSelectorBar"));
  auto *column = new QVBoxLayout(bar);
  column->setContentsMargins(16, 10, 16, 10);
  auto *row = new QHBoxLayout;
  column->addLayout(row);
  column->addWidget(aiWait_.newView(bar));
  selector_ = new UnifiedCurriculumSelector({}, bar);
  row->addWidget(selector_, 1);
  aiButton_ = pageButton(QStringLiteral("aiButton"), {}, {}, bar);
  applyAccentLook(aiButton_, worksheet_look::aiViolet(), AccentLook::filled, QStringLiteral("auto_awesome"), 10,
                  AccentPadding::roomy);
  connect(aiButton_, &QPushButton::clicked, this, [this] { runDetached(runAiEnrichment()); });
  row->addWidget(aiButton_, 0, Qt::AlignBottom);
  previewButton_ =
      pageButton(QStringLiteral("previewButton"), QStringLiteral(u"معاينة PDF"), QStringLiteral("visibility"), bar);
  connect(previewButton_, &QPushButton::clicked, this, [this] { showTab(2); });
  row->addWidget(previewButton_, 0, Qt::AlignBottom);
  return bar;
}

QWidget *UnitRevisionSheetPage::buildPdfPreviewTab() {
  auto *tab = new QWidget(pages_);
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(16, 10, 16, 10);
  auto *actions = new QHBoxLayout;
  previewShare_ = pageButton(QStringLiteral("previewShareButton"), QStringLiteral(u"مشاركة PDF للطلاب"), {}, tab);
  connect(previewShare_, &QPushButton::clicked, this, [this] { runDetached(sharePdf()); });
  previewPrint_ = pageButton(QStringLiteral("previewPrintButton"), QStringLiteral(u"طباعة A4"), {}, tab);
  connect(previewPrint_, &QPushButton::clicked, this, [this] { runDetached(printPdf()); });
  actions->addWidget(previewShare_);
  actions->addWidget(previewPrint_);
  actions->addStretch(1);
  column->addLayout(actions);
  preview_ = new PdfPreviewControl(tab);
  column->addWidget(preview_, 1);
  return tab;
}

void UnitRevisionSheetPage::showTab(int index) {
  if (!model_) return;
  tabs_->setCurrentIndex(index);
}

void UnitRevisionSheetPage::loadBrandingPrefs() {
  const QString profile = teacher_print_name::profileName();
  const QString name = teacher_branding_preferences::sheetTeacherName.get().trimmed();
  typed_length::setStoredText(teacherNameField, !name.isEmpty()      ? name
                                                : !profile.isEmpty() ? profile
                                                                     : teacher_print_name::kDefaultName);
  const std::pair<QLineEdit *, const PreferenceKey<QString> *> stored[] = {
      {teacherSubtitleField, &worksheets_preferences::sheetSubtitle},
      {teacherPhoneField, &teacher_branding_preferences::sheetTeacherPhone},
      {footerNoteField, &worksheets_preferences::sheetFooter}};
  for (const auto &[edit, key] : stored) {
    const QString value = key->get().trimmed();
    if (!value.isEmpty()) edit->setText(value);
  }
}

void UnitRevisionSheetPage::saveBrandingPrefs() {
  teacher_branding_preferences::sheetTeacherName.set(teacherNameField->text().trimmed());
  worksheets_preferences::sheetSubtitle.set(teacherSubtitleField->text().trimmed());
  teacher_branding_preferences::sheetTeacherPhone.set(teacherPhoneField->text().trimmed());
  worksheets_preferences::sheetFooter.set(footerNoteField->text().trimmed());
}

QCoro::Task<> UnitRevisionSheetPage::loadGradeUnitsAndSheet() {
  QPointer<UnitRevisionSheetPage> self = this;
  // Loads are not cancelled; only the latest may land, so the sheet shown is always the one
  // of the grade and unit in the selector.
  const int generation = ++loadGeneration_;
  loading_ = true;
  refresh();
  const QString gradeId = selectedGradeId_;
  const QList<RevisionUnitChoice> units = co_await UnitRevisionDataLoader::listUnitsForGrade(gradeId);
  if (!self || generation != loadGeneration_) co_return;
  bool listed = false;
  for (const RevisionUnitChoice &unit : units) listed = listed || unit.unitNumber == selectedUnitNumber_;
  if (!units.isEmpty() && !listed) selectedUnitNumber_ = units.first().unitNumber;
  const QString name = teacherNameField->text().trimmed();
  UnitRevisionSheetModel sheet = co_await UnitRevisionDataLoader::loadUnitSheet(
      gradeId, name.isEmpty() ? teacher_print_name::kDefaultName : name, selectedUnitNumber_,
      teacherSubtitleField->text().trimmed(), teacherPhoneField->text().trimmed());
  if (!self || generation != loadGeneration_) co_return;
  const std::optional<UnitRevisionSheetModel> &shown = model_;
  units_ = units;
  selectedUnitNumber_ = sheet.unitNumber;
  model_ = sheet.copyWith({.teacherName = teacherNameField->text().trimmed(),
                           .teacherSubtitle = teacherSubtitleField->text().trimmed(),
                           .teacherPhone = teacherPhoneField->text().trimmed(),
                           .customSheetTitle = customTitleField->text().trimmed(),
                           .customFooterNote = footerNoteField->text().trimmed(),
                           .layoutMode = shown ? shown->layoutMode : RevisionSheetLayoutMode::compactCapsule,
                           .theme = shown ? shown->theme : RevisionSheetTheme::royalNavy,
                           .fontScale = shown ? shown->fontScale : 1.0});
  loading_ = false;
  ++pdfRevision_;
  refresh();
  emit modelChanged();
  emit loaded();
}

void UnitRevisionSheetPage::updateModel(UnitRevisionSheetModel model) {
  model_ = std::move(model);
  ++pdfRevision_;
  refresh();
  emit modelChanged();
}

void UnitRevisionSheetPage::selectGrade(const QString &gradeId) {
  const QString id = UnitRevisionDataLoader::normalizeGradeId(gradeId);
  if (id == selectedGradeId_) return;
  selectedGradeId_ = id;
  runDetached(loadGradeUnitsAndSheet());
}

void UnitRevisionSheetPage::selectUnit(int unitNumber) {
  if (unitNumber == selectedUnitNumber_) return;
  selectedUnitNumber_ = unitNumber;
  runDetached(loadGradeUnitsAndSheet());
}

QCoro::Task<> UnitRevisionSheetPage::runAiEnrichment() {
  if (!model_ || aiWait_.isRunning()) co_return;
  if (!GeminiProxyService::isConfigured()) {
    SnackBar::show(GeminiProxyService::notConfiguredMessage(), SnackBarKind::info);
    co_return;
  }
  QPointer<UnitRevisionSheetPage> self = this;
  const UnitRevisionSheetModel asked = *model_;
  QCoro::Task<AiReading<UnitRevisionSheetModel>> work = UnitRevisionDataLoader::enrichWithAi(asked);
  const std::optional<AiReading<UnitRevisionSheetModel>> enriched =
      co_await awaitCancellable(&aiWait_, QStringLiteral(u"جارٍ تكثيف الكبسولة بالذكاء الاصطناعي..."),
                                GeminiProxyService::defaultTimeoutMs, std::move(work));
  if (!self) co_return;
  if (enriched) showAiEnrichment(asked, *enriched);
  emit aiFinished();
}

void UnitRevisionSheetPage::showAiEnrichment(const UnitRevisionSheetModel &asked,
                                             const AiReading<UnitRevisionSheetModel> &enriched) {
  // A grade or unit changed meanwhile: the capsule stays stored for its own unit.
  const bool stillShown = model_ && model_->gradeId == asked.gradeId && model_->unitNumber == asked.unitNumber;
  if (!enriched.refusal.isEmpty()) {
    SnackBar::show(enriched.refusal, SnackBarKind::error);
  } else if (!enriched.answered) {
    SnackBar::show(
        ai_failure_message::of(
            enriched.failure,
            QStringLiteral(u"تعذر الاتصال بخدمة الذكاء الاصطناعي حالياً، يمكنك متابعة التحرير والطباعة أوفلاين."),
            QStringLiteral(u"يمكنك متابعة التحرير والطباعة أوفلاين.")),
        SnackBarKind::error);
  } else if (!enriched.value) {
    SnackBar::show(QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي فروقاً أو فخاخاً أو نصائح صالحة، فبقيت الكبسولة كما"
                                  u" هي. حاول مرة أخرى."),
                   SnackBarKind::error);
  } else if (!stillShown) {
    SnackBar::show(QStringLiteral(u"وصلت كبسولة «%1» بعد انتقالك إلى وحدة أخرى؛ حُفظت لوحدتها وستظهر عند فتحها.")
                       .arg(asked.unitTitle),
                   SnackBarKind::info);
  } else {
    // Edits made while the AI was writing are kept: only the capsule's members are taken.
    updateModel(model_->copyWith({.grammarPoints = enriched.value->grammarPoints,
                                  .confusableNotes = enriched.value->confusableNotes,
                                  .writingTips = enriched.value->writingTips}));
    SnackBar::show(QStringLiteral(u"تم تكثيف الكبسولة وإضافة الفروق اللغوية وفخاخ الامتحان بنجاح."),
                   SnackBarKind::success);
  }
}

QCoro::Task<> UnitRevisionSheetPage::printPdf() {
  if (!model_) co_return;
  saveBrandingPrefs();
  const UnitRevisionSheetModel sheet = *model_;
  const QByteArray bytes = co_await UnitRevisionPdfBuilder::buildPdfBytes(sheet);
  co_await pdf_output::print(sheetFileName(sheet), bytes);
}

QCoro::Task<> UnitRevisionSheetPage::sharePdf() {
  if (!model_) co_return;
  saveBrandingPrefs();
  const UnitRevisionSheetModel sheet = *model_;
  const QByteArray bytes = co_await UnitRevisionPdfBuilder::buildPdfBytes(sheet);
  pdf_output::share(bytes, sheetFileName(sheet));
}

void UnitRevisionSheetPage::refresh() {
  const bool ready = model_.has_value();
  const QColor accent = this->accent();
  appBar_->setAccent(accent);
  shareAction_->setEnabled(ready);
  printAction_->setEnabled(ready);
  previewButton_->setEnabled(ready);
  tabs_->setEnabled(ready);
  const bool aiBusy = aiWait_.isRunning();
  aiButton_->setEnabled(!aiBusy);
  aiButton_->setText(aiBusy ? QStringLiteral(u"جارٍ التكثيف بالذكاء الاصطناعي...")
                            : QStringLiteral(u"تكثيف الفروق اللغوية والفخاخ بالـ AI"));
  aiButton_->setIcon(Icons::icon(aiBusy ? QStringLiteral("progress") : QStringLiteral("auto_awesome"), Qt::white, 18));
  setSelectedTabAccent(tabs_, accent);
  if (accent != shownAccent_) {
    shownAccent_ = accent;
    applyAccentLook(previewShare_, accent, AccentLook::filled, QStringLiteral("share"), 10, AccentPadding::roomy);
    applyAccentLook(previewPrint_, accent, AccentLook::outlined, QStringLiteral("print"), 10, AccentPadding::roomy);
  }
  // The selector is rebuilt only when what it shows changed, not on every keystroke.
  const QString selection = selectedGradeId_ + QLatin1Char('|') + QString::number(selectedUnitNumber_) +
                            QLatin1Char('|') + QString::number(units_.size()) +
                            (units_.isEmpty() ? QString() : units_.first().title);
  if (selection != shownSelection_) {
    shownSelection_ = selection;
    selector_->setInputs({.gradeId = selectedGradeId_,
                          .currentUnitNumber = selectedUnitNumber_,
                          .onGradeChanged = [this](const QString &id) { selectGrade(id); },
                          .onUnitChanged = [this](int unit) { selectUnit(unit); },
                          .units = units_,
                          .keyPrefix = QStringLiteral("rev")});
  }
  body_->setCurrentIndex(loading_ || !ready ? 0 : 1);
  if (!ready) return;
  settingsTab_->refresh(*model_);
  contentTab_->refresh(*model_);
  preview_->setDocumentName(sheetFileName(*model_));
  const UnitRevisionSheetModel sheet = *model_;
  preview_->setSource(previewKey(), [sheet]() { return UnitRevisionPdfBuilder::buildPdfBytes(sheet); });
}

#include "moc_unit_revision_sheet_page.cpp"
