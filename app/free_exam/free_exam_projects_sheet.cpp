// The projects and backup sheet: the saved projects on the device (open, delete), saving the
// current one, a new blank sheet, and JSON backups to and from files and the clipboard.
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "free_exam/free_exam_backup.h"
#include "platform/ui/icons.h"
#include "platform/core/arabic_count.h"
#include "free_exam/free_exam_builder_page.h"
#include "free_exam/free_exam_sheet_frame.h"
#include "free_exam/free_exam_storage_service.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"
#include "platform/core/off_thread_work.h"
#include "platform/core/platform_services.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/divider.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"
#include "platform/ui/work_progress_dialog.h"
#include "free_exam/free_exam_log.h"

namespace free_exam_projects_sheet {

QString quoted(const QString &name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }
// For the failure being handled: its technical text goes to the log.
QString failureText() {
  return cloud_error_text::forCurrentFailure(lcFreeExam(), QStringLiteral("FreeExamProjectsSheet"));
}
QString backupDialogTitle() { return QStringLiteral(u"حفظ نسخة احتياطية للاختبار"); }
QString importDialogTitle() { return QStringLiteral(u"استيراد اختبار من ملف JSON"); }
QList<FileFilter> jsonFilters() { return {{QStringLiteral("JSON"), {QStringLiteral("*.json")}}}; }

// The question before a file is imported without what this build cannot read in it.
QString notReadQuestion(const free_exam_backup::Reading &reading) {
  constexpr qsizetype shownLines = 8;
  QStringList lines;
  for (qsizetype i = 0; i < std::min(shownLines, reading.notRead.size()); ++i)
    lines << QStringLiteral(u"• ") + reading.notRead.at(i);
  if (reading.notRead.size() > shownLines)
    lines << QStringLiteral(u"• و%1 غيرها").arg(reading.notRead.size() - shownLines);
  return QStringLiteral(u"لا يستطيع هذا الإصدار من التطبيق قراءة كل ما في الملف:\n") + lines.join(QLatin1Char('\n')) +
         QStringLiteral(
             u"\nإن استوردته فلن يصل ذلك إلى الورقة، ويبقى ملفك كما هو دون تغيير؛ حدّث التطبيق لقراءته كاملاً.");
}

class ProjectsSheet {
 public:
  ProjectsSheet(FreeExamBuilderPage *page, FreeExamSheetFrame frame)
      : page_(page), content_(frame.content), body_(frame.body) {}

  QWidget *content() const { return content_; }

  void build() {
    QWidget *inner = body_->parentWidget();
    auto *buttons = new QGridLayout;
    const auto button = [&](const char *name, const QString &icon, const QString &text, auto action) {
      auto *b = new QPushButton(text, inner);
      b->setObjectName(QString::fromLatin1(name));
      // The kit's drawing in the colour of the button's text.
      AppTheme::follow(b, [b, icon] { b->setIcon(Icons::icon(icon, AppTheme::current().onPrimary, 18)); });
      QObject::connect(b, &QPushButton::clicked, content_, action);
      const int at = buttons->count();
      buttons->addWidget(b, at / 3, at % 3);
      return b;
    };
    ProjectsSheet *self = this;
    QPushButton *save = button("projectsSave", QStringLiteral("save"), QStringLiteral(u"حفظ الحالي"),
                               [self] { runDetached(self->saveCurrent()); });
    save->setDefault(true);
    button("projectsBlank", QStringLiteral("edit"), QStringLiteral(u"ورقة فارغة جديدة"), [self] { self->newBlank(); });
    button("projectsExport", QStringLiteral("upload"), QStringLiteral(u"تصدير ملف JSON"),
           [self] { runDetached(self->exportFile()); });
    button("projectsImport", QStringLiteral("folder_open"), QStringLiteral(u"استيراد ملف JSON"),
           [self] { runDetached(self->importFile()); });
    button("projectsCopy", QStringLiteral("content_copy"), QStringLiteral(u"نسخ JSON للحافظة"),
           [self] { self->copyJson(); });
    body_->addLayout(buttons);
    body_->addWidget(new Divider(inner));
    auto *heading = new QLabel(QStringLiteral(u"المسودات والمشاريع المحفوظة على جهازك:"), inner);
    setTextRole(heading, TextRole::label);
    body_->addWidget(heading);
    list_ = new QWidget(inner);
    list_->setObjectName(QStringLiteral("projectsList"));
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(list_);
    body_->addStretch();
  }

  void showSaved(const FreeExamSavedProjects &saved) {
    clearLayout(listLayout_);
    if (saved.unreadable > 0) {
      auto *notice =
          new QLabel(QStringLiteral(u"تعذرت قراءة %1 من المشاريع المحفوظة؛ حُفظت نسختها النصية جانباً ولم تُحذف.")
                         .arg(saved.unreadable),
                     list_);
      notice->setObjectName(QStringLiteral("projectsUnreadable"));
      notice->setWordWrap(true);
      setStyleRole(notice, StyleRole::dangerText);
      listLayout_->addWidget(notice);
    }
    if (saved.projects.isEmpty()) {
      auto *hint = new QLabel(QStringLiteral(u"لا توجد مشاريع محفوظة بعد. اضغط \"حفظ الحالي\" لحفظ نسختك هنا."), list_);
      hint->setObjectName(QStringLiteral("projectsEmpty"));
      setStyleRole(hint, StyleRole::secondaryText);
      hint->setAlignment(Qt::AlignCenter);
      hint->setWordWrap(true);
      listLayout_->addWidget(hint);
      return;
    }
    for (int i = 0; i < saved.projects.size(); ++i) listLayout_->addWidget(card(saved.projects[i], i));
  }

  void reload() { showSaved(FreeExamStorageService::readSaved()); }

 private:
  QWidget *card(const FreeExamProject &project, int index) {
    auto *card = new QPushButton(list_);
    card->setObjectName(QStringLiteral("projectCard_%1").arg(index));
    setStyleRole(card, StyleRole::card);
    card->setMinimumHeight(60);
    auto *row = new QHBoxLayout(card);
    auto *badge = new IconBadge(34, card);
    badge->setAccent(FreeExamColorThemeX::accent(project.colorTheme), IconBadge::Fill::filled);
    badge->setMark(QStringLiteral(u"📄"));
    row->addWidget(badge);
    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(project.projectName, card);
    setTextRole(name, TextRole::label);
    auto *line = new QLabel(QStringLiteral(u"%1 • %2 • %3")
                                .arg(arabicCount(project.blocks.size(), arabic_nouns::questionOrBlock),
                                     arabicCount(project.totalMarks(), arabic_nouns::mark), project.gradeTitle),
                            card);
    line->setObjectName(QStringLiteral("projectLine"));
    setStyleRole(line, StyleRole::secondaryText);
    texts->addWidget(name);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto *remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("projectDelete"));
    remove->setText(QStringLiteral(u"🗑"));
    setStyleRole(remove, StyleRole::dangerText);
    row->addWidget(remove);
    ProjectsSheet *self = this;
    const QString id = project.id;
    QObject::connect(remove, &QToolButton::clicked, content_, [self, id] { self->remove(id); });
    QObject::connect(card, &QPushButton::clicked, content_, [self, project] { self->open(project); });
    return card;
  }

  QCoro::Task<> saveCurrent() {
    if (!page_) co_return;
    QPointer<QWidget> alive(content_);
    try {
      co_await FreeExamStorageService::saveOrUpdateProject(page_->project());
    } catch (const std::exception &) {
      if (page_) page_->showSnack(QStringLiteral(u"تعذر حفظ المشروع: ") + failureText(), true);
      co_return;
    }
    if (!alive || !page_) co_return;
    reload();
    page_->showSnack(QStringLiteral(u"تم حفظ المشروع في قائمتك بنجاح"));
  }

  void remove(const QString &id) {
    try {
      FreeExamStorageService::removeSaved(id);
    } catch (const std::exception &) {
      if (page_) page_->showSnack(QStringLiteral(u"تعذر حذف المشروع: ") + failureText(), true);
      return;
    }
    QMetaObject::invokeMethod(
        content_, [this] { reload(); }, Qt::QueuedConnection);
  }

  void open(const FreeExamProject &project) {
    if (!page_) return;
    page_->commitMutation([&](FreeExamProject &p) { p = project.copy(); });
    BottomSheet::dismiss(content_);
    page_->showSnack(QStringLiteral(u"تم فتح ") + quoted(project.projectName));
  }

  void newBlank() {
    if (!page_) return;
    page_->commitMutation([](FreeExamProject &p) { p = FreeExamProject::blank(); });
    BottomSheet::dismiss(content_);
    page_->showSnack(QStringLiteral(u"تم فتح ورقة اختبار فارغة جديدة"));
  }

  void copyJson() {
    if (!page_) return;
    Clipboard::setText(free_exam_backup::clipboardText(page_->project()));
    page_->showSnack(QStringLiteral(u"تم نسخ كود الاختبار JSON للحافظة للمشاركة الفورية"));
  }

  QCoro::Task<> exportFile() {
    const std::shared_ptr<FileSelector> selector = Platform::services().fileSelector;
    if (!page_ || !selector) co_return;
    QPointer<FreeExamBuilderPage> page = page_;
    const FreeExamProject project = page->project();  // the exam as it was when asked for
    const std::optional<QString> path =
        co_await selector->saveFile(backupDialogTitle(), free_exam_backup::fileName(project.projectName), {});
    if (!page || !path) co_return;
    try {
      // A backup holds its pictures: tens of megabytes are written out off the window's thread.
      const auto progress = std::make_shared<WorkProgress>(WorkProgress::Unit::items);
      const std::optional<QByteArray> bytes = co_await WorkProgressDialog::runWhile(
          page, QStringLiteral(u"جارٍ تجهيز ملف النسخة الاحتياطية..."), progress,
          runOffThread<QByteArray>([project] { return free_exam_backup::fileBytes(project); }, progress));
      if (!page) co_return;
      if (!bytes) {
        page->showSnack(WorkProgressDialog::cancelledMessage());
        co_return;
      }
      const QFileInfo target(*path);
      // The file dialog has asked before replacing a file of that name.
      WorkspaceFiles::save(target.absolutePath(), target.fileName(), *bytes, WorkspaceFiles::WhenNameTaken::replace);
      page->showSnack(QStringLiteral(u"تم تصدير ملف النسخة الاحتياطية JSON بنجاح"));
    } catch (const std::exception &) {
      page->showSnack(QStringLiteral(u"تعذر التصدير: ") + failureText(), true);
    }
  }

  QCoro::Task<> importFile() {
    const std::shared_ptr<FileSelector> selector = Platform::services().fileSelector;
    if (!page_ || !selector) co_return;
    QPointer<FreeExamBuilderPage> page = page_;
    QPointer<QWidget> alive(content_);
    const std::optional<QString> path = co_await selector->openFile(importDialogTitle(), jsonFilters());
    if (!page || !path) co_return;
    // A backup of tens of megabytes is read, and its pictures opened, off the window's thread.
    struct Read {
      free_exam_backup::Reading reading;
      QStringList unshown;
    };
    std::optional<Read> read;
    const auto progress = std::make_shared<WorkProgress>(WorkProgress::Unit::items);
    bool unreadable = false;
    try {
      read = co_await WorkProgressDialog::runWhile(
          page, QStringLiteral(u"جارٍ قراءة ملف الاختبار..."), progress,
          runOffThread<Read>(
              [file = *path] {
                Read out{free_exam_backup::readFile(file), {}};
                out.unshown = free_exam_backup::picturesThatCannotBeShown(out.reading.project);
                return out;
              },
              progress));
    } catch (const std::exception &) {
      if (page) page->showSnack(QStringLiteral(u"ملف JSON غير صالح للاستيراد: ") + failureText(), true);
      unreadable = true;
    }
    if (!page || unreadable) co_return;
    if (!read) {
      page->showSnack(QStringLiteral(u"تم إلغاء الاستيراد، ولم يتغير الاختبار."));
      co_return;
    }
    const free_exam_backup::Reading &reading = read->reading;
    // Nothing the file holds is dropped or changed without the teacher's word; the file itself
    // is only read, so what this build leaves out is still there for a newer one.
    if (!reading.notRead.isEmpty()) {
      qCWarning(lcFreeExam).noquote() << QStringLiteral("FreeExamProjectsSheet import: %1 parts of the file not read%2")
                                             .arg(reading.notRead.size())
                                             .arg(reading.newerVersion ? QStringLiteral(" (a newer form)") : QString());
      const bool importAnyway =
          co_await DialogHelper::confirm(page,
                                         reading.newerVersion ? QStringLiteral(u"ملف من إصدار أحدث من التطبيق")
                                                              : QStringLiteral(u"في الملف ما لا يقرؤه التطبيق"),
                                         notReadQuestion(reading), QStringLiteral(u"استيراد ما يمكن قراءته"));
      if (!importAnyway || !page) co_return;
    }
    const FreeExamProject &imported = reading.project;
    page->commitMutation([&](FreeExamProject &p) { p = imported; });
    if (alive) BottomSheet::dismiss(content_);
    QString message =
        QStringLiteral(u"تم استيراد الاختبار ") + quoted(imported.projectName) + QStringLiteral(u" بنجاح!");
    // The import never touches the saved list; say so when saving would replace an entry.
    for (const FreeExamProject &saved : FreeExamStorageService::readSaved().projects)
      if (saved.id == imported.id) {
        message += QStringLiteral(u" (له نسخة محفوظة بالقائمة، و\"حفظ الحالي\" سيحدّثها)");
        break;
      }
    // A picture that cannot be opened would leave its block bare without a word.
    const QStringList &unshown = read->unshown;
    if (!unshown.isEmpty())
      message += QStringLiteral(u" لكن تعذر فتح %1 (الصورة تالفة أو بصيغة لا تُقرأ) فلن تظهر في الورقة.")
                     .arg(unshown.join(QStringLiteral(u"، ")));
    if (!reading.notRead.isEmpty()) message += QStringLiteral(u" وتُرك منه ما لا يقرؤه هذا الإصدار، وملفك باقٍ كما هو.");
    page->showSnack(message, !unshown.isEmpty());
  }

  QPointer<FreeExamBuilderPage> page_;
  QWidget *content_;
  QVBoxLayout *body_;
  QWidget *list_ = nullptr;
  QVBoxLayout *listLayout_ = nullptr;
};

}  // namespace free_exam_projects_sheet

using namespace free_exam_projects_sheet;

QCoro::Task<> FreeExamBuilderPage::openProjectsAndBackupSheet() {
  QPointer<FreeExamBuilderPage> self(this);
  const FreeExamSavedProjects saved = co_await FreeExamStorageService::loadSavedProjects();
  if (!self) co_return;
  auto sheet = std::make_shared<ProjectsSheet>(
      this, makeFreeExamSheetFrame(this, QStringLiteral(u"📁"),
                                   QStringLiteral(u"المشاريع المحفوظة والنسخ الاحتياطي (JSON)"), {}, 0.8));
  sheet->content()->setObjectName(QStringLiteral("freeExamProjectsSheet"));
  sheet->build();
  sheet->showSaved(saved);
  co_await BottomSheet::show<bool>(this, sheet->content());
}
