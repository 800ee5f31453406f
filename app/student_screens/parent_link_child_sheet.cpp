/*
 * Asks for the teacher's slug and the child's code, and gives the child's snapshot back to the
 * caller of show(). confirm() cleans both texts, fetches the snapshot, and stores the link when a
 * portal came with it; otherwise the sheet stays open with the error. busy_ and error_ hold the
 * state of the form, and refresh() has to follow a change to either so that the widgets show it.
 */
#include "student_screens/parent_link_child_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/keyboard_press.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/text_role.h"
#include "students/parent_follow_up.h"
#include "platform/ui/style_role.h"

namespace {
// The field runs left to right inside a right-to-left sheet, since slugs and codes are Latin text.
// The caption is added first so that it stands above the field, and it doubles as the accessible
// name.
QLineEdit *ltrField(const QString &objectName, const QString &label, const QString &hint, QVBoxLayout *column,
                    QWidget *parent) {
  auto *caption = new QLabel(label, parent);
  setStyleRole(caption, StyleRole::secondaryText);
  column->addWidget(caption);
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  edit->setAccessibleName(label);
  edit->setPlaceholderText(hint);
  edit->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(edit);
  return edit;
}
}  // namespace

QCoro::Task<std::optional<ChildPortalSnapshot>> ParentLinkChildSheet::show(QWidget *context,
                                                                           QList<LinkedChildRef> linked) {
  // The result is empty when the sheet is closed without a link, and the caller must handle that
  // case.
  co_return co_await BottomSheet::show<ChildPortalSnapshot>(context, new ParentLinkChildSheet(std::move(linked)));
}

ParentLinkChildSheet::ParentLinkChildSheet(QList<LinkedChildRef> linked, QWidget *parent)
    : QWidget(parent), linked_(std::move(linked)) {
  setObjectName(QStringLiteral("parentLinkChildSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setMaximumWidth(520);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(20, 12, 20, 20);
  auto *header = new QHBoxLayout;
  auto *titles = new QVBoxLayout;
  auto *title = new QLabel(QStringLiteral(u"ربط ابن/ابنة لمتابعة مستواه"), this);
  setTextRole(title, TextRole::title);
  titles->addWidget(title);
  auto *line = new QLabel(QStringLiteral(u"أدخل رابط/كود المعلم + كود الطالب من بطاقة المعلم"), this);
  setStyleRole(line, StyleRole::secondaryText);
  titles->addWidget(line);
  header->addLayout(titles, 1);
  auto *close = new QToolButton(this);
  close->setObjectName(QStringLiteral("closeButton"));
  close->setText(QStringLiteral(u"✕"));
  connect(close, &QToolButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  slug_ = ltrField(QStringLiteral("teacherSlugField"), QStringLiteral(u"رابط أو كود تطبيق المعلم *"),
                   QStringLiteral(u"مثال: mr-ahmed أو الصق رابط تطبيق المعلم (…/t/mr-ahmed)"), column, this);
  code_ = ltrField(QStringLiteral("studentCodeField"), QStringLiteral(u"كود الطالب الشخصي *"),
                   QStringLiteral(u"مثال: ST-4821-K7QFM-2XD9P (كما في بطاقة الطالب)"), column, this);
  errorLabel_ = new QLabel(this);
  errorLabel_->setObjectName(QStringLiteral("errorLabel"));
  errorLabel_->setWordWrap(true);
  setStyleRole(errorLabel_, StyleRole::dangerText);
  setTextRole(errorLabel_, TextRole::label);
  column->addWidget(errorLabel_);
  confirm_ = new QPushButton(this);
  confirm_->setObjectName(QStringLiteral("confirmLink"));
  confirm_->setMinimumHeight(44);
  connect(confirm_, &QPushButton::clicked, this, [this] { runDetached(confirm()); });
  // Enter in either field presses the confirm button, so it takes the same way through confirm()
  // as a click.
  keyboard_press::enterPresses(confirm_, {slug_, code_});
  column->addWidget(confirm_);
  // The button was created without text and the error label without a message; this first call
  // sets the wording and hides the label.
  refresh();
}

void ParentLinkChildSheet::refresh() {
  confirm_->setText(busy_ ? QStringLiteral(u"جارٍ التحقق والربط...") : QStringLiteral(u"ربط وعرض بيانات ابني"));
  confirm_->setEnabled(!busy_);
  errorLabel_->setText(error_);
  errorLabel_->setVisible(!error_.isEmpty());
}

// Works in two stages: a check of the cleaned input, which needs no request, and then the fetch.
// The fields are not cleared on failure, so the parent can correct what was typed and try again.
QCoro::Task<> ParentLinkChildSheet::confirm() {
  if (busy_) co_return;
  QPointer<ParentLinkChildSheet> self(this);
  const LinkedChildRef child{ParentFollowUp::extractSlug(slug_->text()),
                             ParentFollowUp::normalizeStudentCode(code_->text())};
  // The cleaned values are tested, not the typed text, so input from which no slug or code could
  // be taken counts as missing.
  if (child.teacherSlug.isEmpty() || child.studentCode.isEmpty()) {
    error_ = QStringLiteral(u"يرجى إدخال كود المعلم وكود الطالب معاً.");
    refresh();
    co_return;
  }
  busy_ = true;
  error_.clear();
  refresh();
  const ChildPortalSnapshot snapshot = co_await ParentFollowUp::fetchChildSnapshot(child);
  // A sheet that was destroyed during the fetch ends here, before link(), so the child is not
  // stored.
  if (!self) co_return;
  busy_ = false;
  // A snapshot without a portal means that the child could not be shown. busy_ is already false,
  // so this refresh() brings up the error and enables the button together.
  if (!snapshot.portal) {
    error_ = snapshot.errorText;
    refresh();
    co_return;
  }
  // The link is stored before the result is handed over, because the hub page answers the result
  // by reading the stored links again. In the other order it could reload without the new child.
  ParentFollowUp::link(child, linked_);
  BottomSheet::finish<ChildPortalSnapshot>(this, snapshot);
}

#include "moc_parent_link_child_sheet.cpp"
