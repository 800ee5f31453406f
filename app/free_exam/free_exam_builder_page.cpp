#include "free_exam/free_exam_builder_page.h"

#include "free_exam/free_exam_backup.h"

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
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"

namespace {
// Long enough to read two lines about the teacher's own work.
constexpr int kKeptAsideNoticeMs = 8000;
}  // namespace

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
  QTimer::singleShot(
      0, this, [this, initialProject = std::move(initialProject)]() mutable { startUp(std::move(initialProject)); });
}

FreeExamBuilderPage::~FreeExamBuilderPage() = default;

void FreeExamBuilderPage::startUp(std::optional<FreeExamProject> initialProject) {
  if (initialProject) {
    project_ = initialProject->copy();
    FreeExamStorageService::writeDraft(project_);
  } else {
    FreeExamDraft draft = FreeExamStorageService::readDraftKeepingAside();
    if (draft.project) project_ = std::move(*draft.project);
    // Said whether or not the page is shown yet: the teacher must know the draft was not lost.
    if (draft.keptAside)
      SnackBar::show(QStringLiteral(u"تعذرت قراءة المسودة المحفوظة للاختبار الحر، فبدأ المحرر بمشروع جديد. لم تُحذف "
                                    u"المسودة القديمة، بل حُفظت نسختها النصية جانباً على جهازك."),
                     SnackBarKind::error, kKeptAsideNoticeMs);
  }
  loading_ = false;
  body_->setCurrentWidget(tabs_);
  settle();
}

QWidget *FreeExamBuilderPage::buildTitleBar() {
  auto *bar = new PageAppBar(QStringLiteral(u"محرر بناء الاختبار الحر (Pro Builder)"), this, PageAppBar::Back::none);
  bar->setObjectName(QStringLiteral("freeExamTitleBar"));
  titleBar_ = bar;
  summary_ = bar->setSubtitle({});
  summary_->setObjectName(QStringLiteral("freeExamSummary"));
  undoButton_ = bar->addAction(QStringLiteral(u"↶"), QStringLiteral(u"تراجع (Undo)"), QStringLiteral("freeExamUndo"));
  redoButton_ = bar->addAction(QStringLiteral(u"↷"), QStringLiteral(u"إعادة (Redo)"), QStringLiteral("freeExamRedo"));
  QToolButton *projects =
      bar->addIconAction(QStringLiteral("folder_open"), QStringLiteral(u"المشاريع والنسخ الاحتياطي JSON"),
                         QStringLiteral("freeExamProjects"));
  QToolButton *header =
      bar->addIconAction(QStringLiteral("dashboard_customize"), QStringLiteral(u"الترويسة والشعار والخطوط"),
                         QStringLiteral("freeExamHeader"));
  connect(undoButton_, &QToolButton::clicked, this, [this] { undo(); });
  connect(redoButton_, &QToolButton::clicked, this, [this] { redo(); });
  connect(projects, &QToolButton::clicked, this, [this] { runDetached(openProjectsAndBackupSheet()); });
  connect(header, &QToolButton::clicked, this, [this] { runDetached(openHeaderAndStyleSheet()); });
  return titleBar_;
}

QString FreeExamBuilderPage::previewIdentity() const {
  return QStringLiteral("free_pdf_%1_%2_%3").arg(project_.id, FreeExamPdfModeX::name(pdfMode_)).arg(revision_);
}

bool FreeExamBuilderPage::commitMutation(const std::function<void(FreeExamProject &)> &change) {
  // A project may not grow past what its own backup can be read back with, or the teacher's
  // backup would be refused on import.
  FreeExamProject changed = project_;
  change(changed);
  if (changed.blocks.size() > free_exam_backup::maxBlocks && changed.blocks.size() > project_.blocks.size()) {
    showSnack(QStringLiteral(u"لا يتسع الاختبار لأكثر من %1 بلوك").arg(free_exam_backup::maxBlocks), true);
    return false;
  }
  history_.record(project_);
  project_ = std::move(changed);
  project_.updatedAtIso = free_exam_ids::nowIso();
  settle();
  FreeExamStorageService::writeDraft(project_);
  return true;
}

void FreeExamBuilderPage::undo() {
  if (std::optional<FreeExamProject> previous = history_.undo(project_)) {
    project_ = std::move(*previous);
    settle();
    FreeExamStorageService::writeDraft(project_);
  }
}

void FreeExamBuilderPage::redo() {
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
  // The accent is the project's colour theme, chosen by the teacher.
  titleBar_->setFill(FreeExamColorThemeX::accent(project_.colorTheme));
  summary_->setText(
      QStringLiteral(u"%1 بلوك • %2 • %3")
          .arg(project_.blocks.size())
          .arg(arabicCount(project_.totalMarks(), arabic_nouns::mark), FreeExamFontStyleX::label(project_.fontStyle)));
  undoButton_->setEnabled(history_.canUndo());
  redoButton_->setEnabled(history_.canRedo());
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
  if (commitMutation(
          [](FreeExamProject &p) { p.blocks.append(FreeExamBlock::createDefault(FreeQuestionType::imagePrompt)); }))
    co_await openEditBlockSheet(static_cast<int>(project_.blocks.size()) - 1);
}

#include "moc_free_exam_builder_page.cpp"
