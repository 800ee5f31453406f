#include "free_exam/free_exam_builder_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "free_exam/free_exam_editor_tab.h"
#include "free_exam/free_exam_preview_pane.h"
#include "free_exam/free_exam_storage_service.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/snack_bar.h"

FreeExamBuilderPage::FreeExamBuilderPage(std::optional<FreeExamProject> initialProject, QWidget *parent)
    : QWidget(parent), project_(FreeExamProject::starter()) {
  setObjectName(QStringLiteral("freeExamBuilderPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildTitleBar());

  body_ = new QStackedWidget(this);
  auto *progress = new QProgressBar(body_);
  progress->setRange(0, 0);
  progress->setMaximumWidth(220);
  auto *loadingPage = new QWidget(body_);
  auto *loadingLayout = new QVBoxLayout(loadingPage);
  loadingLayout->addWidget(progress, 0, Qt::AlignCenter);
  body_->addWidget(loadingPage);

  tabs_ = new QTabWidget(body_);
  tabs_->setObjectName(QStringLiteral("freeExamTabs"));
  editor_ = new FreeExamEditorTab(*this, tabs_);
  preview_ = new FreeExamPreviewPane(*this, tabs_);
  tabs_->addTab(editor_, QStringLiteral(u"بناء الأسئلة والبلوكات"));
  tabs_->addTab(preview_, QStringLiteral(u"معاينة A4 والطباعة"));
  body_->addWidget(tabs_);
  layout->addWidget(body_, 1);

  AppTheme::follow(this, [this] { refresh(); });
  // The start-up settles on the next turn of the event loop, as the stored draft would if it
  // were read from a slower store; the title bar works meanwhile.
  QTimer::singleShot(0, this, [this, initialProject = std::move(initialProject)]() mutable {
    startUp(std::move(initialProject));
  });
}

FreeExamBuilderPage::~FreeExamBuilderPage() = default;

void FreeExamBuilderPage::startUp(std::optional<FreeExamProject> initialProject) {
  if (initialProject) {
    project_ = initialProject->copy();
    FreeExamStorageService::writeDraft(project_);
  } else if (std::optional<FreeExamProject> draft = FreeExamStorageService::readDraft()) {
    project_ = std::move(*draft);
  }
  loading_ = false;
  body_->setCurrentWidget(tabs_);
  settle();
}

QWidget *FreeExamBuilderPage::buildTitleBar() {
  titleBar_ = new QWidget(this);
  titleBar_->setObjectName(QStringLiteral("freeExamTitleBar"));
  titleBar_->setAttribute(Qt::WA_StyledBackground);
  auto *row = new QHBoxLayout(titleBar_);
  row->setContentsMargins(16, 8, 12, 8);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto *title = new QLabel(QStringLiteral(u"محرر بناء الاختبار الحر (Pro Builder)"), titleBar_);
  title->setObjectName(QStringLiteral("freeExamTitle"));
  summary_ = new QLabel(titleBar_);
  summary_->setObjectName(QStringLiteral("freeExamSummary"));
  texts->addWidget(title);
  texts->addWidget(summary_);
  row->addLayout(texts, 1);

  const auto button = [&](const char *name, const QString &tip, const QString &text) {
    auto *b = new QToolButton(titleBar_);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setText(text);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    row->addWidget(b);
    return b;
  };
  undoButton_ = button("freeExamUndo", QStringLiteral(u"تراجع (Undo)"), QStringLiteral(u"↶"));
  redoButton_ = button("freeExamRedo", QStringLiteral(u"إعادة (Redo)"), QStringLiteral(u"↷"));
  QToolButton *projects = button("freeExamProjects", QStringLiteral(u"المشاريع والنسخ الاحتياطي JSON"), {});
  QToolButton *header = button("freeExamHeader", QStringLiteral(u"الترويسة والشعار والخطوط"), {});
  projects->setIconSize({22, 22});
  header->setIconSize({22, 22});
  connect(undoButton_, &QToolButton::clicked, this, [this] { _undo(); });
  connect(redoButton_, &QToolButton::clicked, this, [this] { _redo(); });
  connect(projects, &QToolButton::clicked, this, [this] { runDetached(openProjectsAndBackupSheet()); });
  connect(header, &QToolButton::clicked, this, [this] { runDetached(openHeaderAndStyleSheet()); });
  return titleBar_;
}

QString FreeExamBuilderPage::previewIdentity() const {
  return QStringLiteral("free_pdf_%1_%2_%3").arg(project_.id, FreeExamPdfModeX::name(pdfMode_)).arg(revision_);
}

void FreeExamBuilderPage::commitMutation(const std::function<void(FreeExamProject &)> &change) {
  history_.record(project_);
  change(project_);
  project_.updatedAtIso = free_exam_ids::nowIso();
  settle();
  FreeExamStorageService::writeDraft(project_);
}

void FreeExamBuilderPage::_undo() {
  if (std::optional<FreeExamProject> previous = history_.undo(project_)) {
    project_ = std::move(*previous);
    settle();
    FreeExamStorageService::writeDraft(project_);
  }
}

void FreeExamBuilderPage::_redo() {
  if (std::optional<FreeExamProject> next = history_.redo(project_)) {
    project_ = std::move(*next);
    settle();
    FreeExamStorageService::writeDraft(project_);
  }
}

void FreeExamBuilderPage::settle() {
  ++revision_;
  refresh();
  emit projectChanged();
}

void FreeExamBuilderPage::setPdfMode(FreeExamPdfMode mode) {
  pdfMode_ = mode;
  settle();
}

void FreeExamBuilderPage::refresh() {
  const ThemeColors c = AppTheme::current();
  const QColor accent = FreeExamColorThemeX::accent(project_.colorTheme);
  titleBar_->setStyleSheet(QStringLiteral("#freeExamTitleBar { background: %1; } #freeExamTitleBar QLabel { color: %2; }"
                                          "#freeExamTitle { font-size: 17px; font-weight: 800; }"
                                          "#freeExamTitleBar QToolButton { color: %2; font-size: 20px; border: none;"
                                          " padding: 4px 8px; border-radius: 6px; }"
                                          "#freeExamTitleBar QToolButton:hover { background: %3; }"
                                          "#freeExamTitleBar QToolButton:disabled { color: %4; }")
                               .arg(accent.name(), c.onBrand.name(), styleSheetColor(withAlpha(c.onBrand, 0.16)),
                                    styleSheetColor(withAlpha(c.onBrand, 0.35))));
  summary_->setText(QStringLiteral(u"%1 بلوك • %2 درجة • %3")
                        .arg(project_.blocks.size())
                        .arg(project_.totalMarks())
                        .arg(FreeExamFontStyleX::label(project_.fontStyle)));
  undoButton_->setEnabled(history_.canUndo());
  redoButton_->setEnabled(history_.canRedo());
  if (auto *projects = titleBar_->findChild<QToolButton *>(QStringLiteral("freeExamProjects")))
    projects->setIcon(Icons::icon(QStringLiteral("folder_open"), c.onBrand));
  if (auto *header = titleBar_->findChild<QToolButton *>(QStringLiteral("freeExamHeader")))
    header->setIcon(Icons::icon(QStringLiteral("dashboard_customize"), c.onBrand));
}

void FreeExamBuilderPage::showSnack(const QString &message, bool isError) {
  if (!isVisible()) return;
  SnackBar::show(message, isError ? SnackBarKind::error : SnackBarKind::success, SnackBar::defaultDurationMs);
}

void FreeExamBuilderPage::moveBlock(int from, int to) {
  if (from < 0 || from >= project_.blocks.size()) return;
  commitMutation([&](FreeExamProject &p) {
    FreeExamBlock block = p.blocks.takeAt(from);
    p.blocks.insert(std::clamp<qsizetype>(to, 0, p.blocks.size()), std::move(block));
  });
}

void FreeExamBuilderPage::duplicateBlock(int index) {
  if (index < 0 || index >= project_.blocks.size()) return;
  commitMutation([&](FreeExamProject &p) {
    p.blocks.insert(index + 1, p.blocks[index].copy(free_exam_ids::next(QStringLiteral("dup_"))));
  });
}

void FreeExamBuilderPage::deleteBlock(int index) {
  if (index < 0 || index >= project_.blocks.size()) return;
  commitMutation([&](FreeExamProject &p) { p.blocks.removeAt(index); });
}

QCoro::Task<> FreeExamBuilderPage::addPictureQuestion() {
  commitMutation([](FreeExamProject &p) { p.blocks.append(FreeExamBlock::createDefault(FreeQuestionType::imagePrompt)); });
  co_await openEditBlockSheet(static_cast<int>(project_.blocks.size()) - 1);
}
