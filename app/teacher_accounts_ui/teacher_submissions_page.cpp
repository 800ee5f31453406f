#include "teacher_accounts_ui/teacher_submissions_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/typed_phone.h"
#include "platform/cloud/file_content.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"
#include "platform/core/platform_services.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_submission_service.h"
#include "platform/ui/style_role.h"
#include "teacher_accounts_ui/teacher_accounts_ui_log.h"
#include "platform/ui/typed_length.h"
#include "platform/core/text_limits.h"

namespace {

QString statusText(SubmissionStatus status) {
  switch (status) {
    case SubmissionStatus::approved:
      return QStringLiteral(u"تمت الموافقة والنشر");
    case SubmissionStatus::rejected:
      return QStringLiteral(u"لم تُقبل");
    case SubmissionStatus::pending:
      break;
  }
  return QStringLiteral(u"قيد المراجعة");
}

QColor statusColour(SubmissionStatus status) {
  const ThemeColors colors = AppTheme::current();
  switch (status) {
    case SubmissionStatus::approved:
      return colors.success;
    case SubmissionStatus::rejected:
      return colors.danger;
    case SubmissionStatus::pending:
      break;
  }
  return colors.warning;
}

QWidget *submissionRow(const TeacherSubmission &s) {
  auto *row = new QWidget;
  row->setObjectName(QStringLiteral("submissionRow"));
  setStyleRole(row, StyleRole::card);
  auto *layout = new QHBoxLayout(row);
  auto *texts = new QVBoxLayout;
  auto *title = new QLabel(s.title, row);
  setTextRole(title, TextRole::label);
  auto *line =
      new QLabel(QStringList({s.gradeTitle, s.term, s.materialType, s.createdAt.toString(QStringLiteral("yyyy-MM-dd"))})
                     .filter(QRegularExpression(QStringLiteral(".")))
                     .join(QStringLiteral(" • ")),
                 row);
  setStyleRole(line, StyleRole::secondaryText);
  texts->addWidget(title);
  texts->addWidget(line);
  if (s.status == SubmissionStatus::rejected && s.rejectionReason)
    texts->addWidget(new QLabel(*s.rejectionReason, row));
  layout->addLayout(texts, 1);
  const QColor colour = statusColour(s.status);
  auto *pill = new StatusChip(statusText(s.status), colour, row);
  pill->setObjectName(QStringLiteral("submissionStatus"));
  layout->addWidget(pill);
  return row;
}

QComboBox *choices(const QString &objectName, const QStringList &items, QWidget *parent) {
  auto *box = new QComboBox(parent);
  box->setObjectName(objectName);
  box->addItems(items);
  return box;
}

SubmissionProgress progressInto(const QPointer<TeacherSubmissionsPage> &page) {
  return [page](double fraction) {
    if (page) page->findChild<QProgressBar *>(QStringLiteral("submissionProgress"))->setValue(int(fraction * 100));
  };
}

QList<FileFilter> pdfFilters() { return {{QStringLiteral("PDF"), {QStringLiteral("*.pdf")}}}; }

}  // namespace

TeacherSubmissionsPage::TeacherSubmissionsPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("teacherSubmissionsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  auto *bar = new QHBoxLayout;
  auto *back = new QPushButton(QStringLiteral(u"رجوع"), this);
  setStyleRole(back, StyleRole::text);
  connect(back, &QPushButton::clicked, this, [] {
    if (Navigator::root()) Navigator::root()->pop();
  });
  auto *title = new QLabel(QStringLiteral(u"إرسال مذكراتك إلى المكتبة"), this);
  setTextRole(title, TextRole::headline);
  bar->addWidget(title, 1);
  bar->addWidget(back);
  outer->addLayout(bar);

  auto *body = new QWidget;
  auto *content = new QVBoxLayout(body);
  content->addWidget(buildForm());
  auto *mine = new QLabel(QStringLiteral(u"مذكراتي المرسلة"), body);
  setTextRole(mine, TextRole::subtitle);
  mine->setContentsMargins(0, 12, 0, 0);
  content->addWidget(mine);
  auto *list = new QWidget(body);
  list_ = new QVBoxLayout(list);
  list_->setContentsMargins(0, 0, 0, 0);
  content->addWidget(list);
  content->addStretch(1);
  auto *scroll = new QScrollArea(this);
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll, 1);
  showList({});
  listen();
}

QWidget *TeacherSubmissionsPage::buildForm() {
  auto *card = new QWidget;
  setStyleRole(card, StyleRole::card);
  auto *form = new QVBoxLayout(card);
  const auto caption = [&](const QString &text) {
    auto *label = new QLabel(text, card);
    setTextRole(label, TextRole::label);
    form->addWidget(label);
  };
  caption(QStringLiteral(u"عنوان المذكرة"));
  title_ = new QLineEdit(card);
  title_->setObjectName(QStringLiteral("submissionTitle"));
  title_->setPlaceholderText(QStringLiteral(u"مثال: مراجعة الوحدة الأولى - الصف الأول الثانوي"));
  form->addWidget(title_);
  auto *row = new QHBoxLayout;
  QStringList grades;
  for (const GradeOption &grade : GradePreferenceService::allGrades()) grades << grade.gradeTitle;
  grade_ = choices(QStringLiteral("submissionGrade"), grades, card);
  term_ = choices(QStringLiteral("submissionTerm"),
                  {QStringLiteral(u"ترم أول"), QStringLiteral(u"ترم ثاني"), QStringLiteral(u"العام كامل")}, card);
  kind_ = choices(QStringLiteral("submissionKind"),
                  {QStringLiteral(u"مذكرة شرح"), QStringLiteral(u"مراجعة"), QStringLiteral(u"امتحانات"),
                   QStringLiteral(u"قواعد"), QStringLiteral(u"كلمات"), QStringLiteral(u"براجراف")},
                  card);
  row->addWidget(grade_, 2);
  row->addWidget(term_, 1);
  row->addWidget(kind_, 1);
  form->addLayout(row);
  caption(QStringLiteral(u"اسم المعلم كما يظهر على المذكرة"));
  teacherName_ = new QLineEdit(card);
  teacherName_->setObjectName(QStringLiteral("submissionTeacher"));
  typed_length::limit(teacherName_, text_limits::kNameMaxChars, QStringLiteral(u"اسم المعلم"));
  form->addWidget(teacherName_);
  caption(QStringLiteral(u"رقم للتواصل (اختياري)"));
  phone_ = new QLineEdit(card);
  phone_->setObjectName(QStringLiteral("submissionPhone"));
  form->addWidget(phone_);
  caption(QStringLiteral(u"ملاحظات للمراجع (اختياري)"));
  notes_ = new QLineEdit(card);
  notes_->setObjectName(QStringLiteral("submissionNotes"));
  form->addWidget(notes_);
  if (const auto profile = TeacherAuthService::currentProfileNotifier().value()) {
    typed_length::setStoredText(
        teacherName_, profile->claimedTeacherName.isEmpty() ? profile->displayName : profile->claimedTeacherName);
    phone_->setText(profile->whatsapp.isEmpty() ? profile->phone : profile->whatsapp);
  }

  auto *fileRow = new QHBoxLayout;
  auto *pick = new QPushButton(QStringLiteral(u"اختيار ملف PDF"), card);
  pick->setObjectName(QStringLiteral("pickSubmissionFile"));
  connect(pick, &QPushButton::clicked, this, [this] { runDetached(pickFile()); });
  fileLabel_ = new QLabel(QStringLiteral(u"لم يتم اختيار ملف"), card);
  setStyleRole(fileLabel_, StyleRole::secondaryText);
  fileRow->addWidget(pick);
  fileRow->addWidget(fileLabel_, 1);
  form->addLayout(fileRow);
  progress_ = new QProgressBar(card);
  progress_->setObjectName(QStringLiteral("submissionProgress"));
  progress_->setRange(0, 100);
  progress_->setFormat(QStringLiteral("%p%"));
  progress_->hide();
  form->addWidget(progress_);
  send_ = new QPushButton(QStringLiteral(u"إرسال للمراجعة"), card);
  send_->setObjectName(QStringLiteral("sendSubmission"));
  connect(send_, &QPushButton::clicked, this, [this] { runDetached(submit()); });
  form->addWidget(send_);
  return card;
}

void TeacherSubmissionsPage::setFilePath(const QString &path) {
  filePath_ = path;
  fileLabel_->setText(path.isEmpty() ? QStringLiteral(u"لم يتم اختيار ملف") : QFileInfo(path).fileName());
}

QCoro::Task<> TeacherSubmissionsPage::pickFile() {
  const auto &selector = Platform::services().fileSelector;
  if (!selector) co_return;
  QPointer<TeacherSubmissionsPage> self(this);
  const auto path = co_await selector->openFile(QStringLiteral(u"اختر ملف المذكرة"), pdfFilters());
  if (!self || !path) co_return;
  // An empty file, or one that is no PDF by its bytes, is refused before anything is uploaded.
  if (const QString refusal = file_content::refusalForFile(*path, {QStringLiteral("application/pdf")});
      !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error);
    co_return;
  }
  setFilePath(*path);
}

QCoro::Task<> TeacherSubmissionsPage::submit() {
  if (sending_) co_return;
  if (title_->text().trimmed().isEmpty() || filePath_.isEmpty()) {
    SnackBar::show(QStringLiteral(u"يرجى كتابة عنوان المذكرة واختيار ملف PDF"), SnackBarKind::error);
    co_return;
  }
  if (const QString refusal = typed_phone::refusalIfTyped(QStringLiteral(u"رقم الواتساب/الهاتف"), phone_->text());
      !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error);
    co_return;
  }
  QPointer<TeacherSubmissionsPage> self(this);
  sending_ = true;
  send_->setEnabled(false);
  progress_->setValue(0);
  progress_->show();
  const int gradeIndex = grade_->currentIndex();
  const GradeOption grade = GradePreferenceService::allGrades().value(gradeIndex);
  MaterialSubmissionInput input;
  input.title = title_->text();
  input.gradeId = grade.gradeId;
  input.gradeTitle = grade.gradeTitle;
  input.stage = grade.stageTitle;
  input.term = term_->currentText();
  input.materialType = kind_->currentText();
  input.teacherName = teacherName_->text();
  input.teacherPhone = phone_->text();
  input.teacherNotes = notes_->text();
  input.filePath = filePath_;
  std::optional<QString> failure;
  const SubmissionProgress onProgress = progressInto(self);
  try {
    co_await TeacherSubmissionService::submitMaterial(input, onProgress);
  } catch (const std::exception &) {
    failure =
        cloud_error_text::forCurrentFailure(lcTeacherAccountsUi(), QStringLiteral("TeacherSubmissionsPage submit"));
  }
  if (!self) co_return;
  sending_ = false;
  send_->setEnabled(true);
  if (failure) {
    progress_->hide();
    SnackBar::show(QStringLiteral(u"تعذر إرسال المذكرة: ") + *failure, SnackBarKind::error);
    co_return;
  }
  progress_->setValue(100);
  title_->clear();
  setFilePath(QString());
  SnackBar::show(QStringLiteral(u"تم إرسال مذكرتك للمراجعة بنجاح، وستظهر في المكتبة بعد اعتمادها"),
                 SnackBarKind::success);
  listen();
}

void TeacherSubmissionsPage::listen() {
  QPointer<TeacherSubmissionsPage> self(this);
  listening_.remove();
  listening_ = TeacherSubmissionService::streamMySubmissions(this, [self](const QList<TeacherSubmission> &list) {
    if (self) self->showList(list);
  });
}

void TeacherSubmissionsPage::showList(const QList<TeacherSubmission> &list) {
  clearLayout(list_);
  if (list.isEmpty()) {
    auto *empty = new QLabel(QStringLiteral(u"لم ترسل أي مذكرات بعد"));
    empty->setObjectName(QStringLiteral("submissionsEmpty"));
    setStyleRole(empty, StyleRole::secondaryText);
    list_->addWidget(empty);
    return;
  }
  for (const TeacherSubmission &submission : list) list_->addWidget(submissionRow(submission));
}

#include "moc_teacher_submissions_page.cpp"
