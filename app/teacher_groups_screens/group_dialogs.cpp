/*
 * Builds the create and edit forms for a group's labels and lets callers await their answers as
 * coroutines. Both forms start from one shared dialog with three fields and an empty actions row,
 * to which each adds its own buttons. A button either rejects the dialog or finishes it with a
 * typed result, which the awaiting function returns. Nothing is stored or deleted here; the caller
 * acts on the answer.
 */
#include "teacher_groups_screens/group_dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "platform/core/text_limits.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/style_role.h"
#include "platform/ui/text_role.h"
#include "platform/ui/typed_length.h"

namespace {

// What a group's labels can hold on its card, in the schedule and on the printed sheets.
constexpr qsizetype kGroupNameMaxChars = text_limits::kNameMaxChars;
constexpr qsizetype kGradeLabelMaxChars = 60;
constexpr qsizetype kScheduleLabelMaxChars = 120;

// Adds a caption and its field to the layout and returns the field, so the form can read it later.
// The label doubles as the accessible name, while what is the shorter name passed along with the
// length limit.
QLineEdit *labelledField(QVBoxLayout *into, const QString &objectName, const QString &label, const QString &text,
                         qsizetype most, const QString &what, QWidget *parent) {
  auto *caption = new QLabel(label, parent);
  setTextRole(caption, TextRole::label);
  auto *field = new QLineEdit(text, parent);
  field->setObjectName(objectName);
  field->setAccessibleName(label);
  typed_length::limit(field, most, what);
  into->addWidget(caption);
  into->addWidget(field);
  return field;
}

// An empty role leaves the button with its default style, as the create and save buttons have it.
QPushButton *actionButton(const QString &text, const QString &objectName, std::optional<StyleRole> role,
                          QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  if (role) setStyleRole(button, *role);
  return button;
}

// The dialog both forms share: a title, the three label fields and an actions row.
struct LabelsDialog {
  QDialog *dialog = nullptr;
  QLineEdit *name = nullptr;
  QLineEdit *grade = nullptr;
  QLineEdit *schedule = nullptr;
  QHBoxLayout *actions = nullptr;

  LabelsDialog(QWidget *context, const QString &objectName, const QString &title, const QString &nameLabel,
               const QString &scheduleLabel, const GroupLabels &given) {
    dialog = new QDialog(context);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setMinimumWidth(420);
    // Giving the layout the dialog as parent installs it, so the fields added below are arranged
    // at once.
    auto *layout = new QVBoxLayout(dialog);
    auto *heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("groupDialogTitle"));
    QFont font = heading->font();
    font.setPixelSize(17);
    font.setWeight(QFont::Black);
    heading->setFont(font);
    layout->addWidget(heading);
    name = labelledField(layout, QStringLiteral("groupNameField"), nameLabel, given.name, kGroupNameMaxChars,
                         QStringLiteral(u"اسم المجموعة"), dialog);
    grade = labelledField(layout, QStringLiteral("groupGradeField"), QStringLiteral(u"الصف الدراسي"), given.gradeLabel,
                          kGradeLabelMaxChars, QStringLiteral(u"الصف الدراسي"), dialog);
    schedule = labelledField(layout, QStringLiteral("groupScheduleField"), scheduleLabel, given.scheduleLabel,
                             kScheduleLabelMaxChars, QStringLiteral(u"المواعيد"), dialog);
    // Created without a parent; addLayout below hands it to the dialog's layout. It stays empty
    // until the form that uses it adds buttons.
    actions = new QHBoxLayout;
    layout->addSpacing(6);
    layout->addLayout(actions);
  }

  // The order must match the fields of GroupLabels, as the values are placed by position. Trimming
  // turns a name of three spaces into an empty one, which is what the blank-name checks test.
  GroupLabels labels() const { return {name->text().trimmed(), grade->text().trimmed(), schedule->text().trimmed()}; }
};

QDialog *newGroupDialog(QWidget *context) {
  LabelsDialog form(context, QStringLiteral("createGroupDialog"), QStringLiteral(u"إنشاء مجموعة طلاب جديدة"),
                    QStringLiteral(u"اسم المجموعة (مثل: ثالثة إعدادي أ) *"), QStringLiteral(u"المواعيد (اختياري)"), {});
  form.actions->addStretch(1);
  QPushButton *cancel =
      actionButton(QStringLiteral(u"إلغاء"), QStringLiteral("groupDialogCancel"), StyleRole::text, form.dialog);
  QPushButton *create = actionButton(QStringLiteral(u"إنشاء"), QStringLiteral("groupDialogCreate"), {}, form.dialog);
  // Pressing Enter in a field triggers this button, so the handler below must cope with a name
  // that is still blank.
  create->setDefault(true);
  form.actions->addWidget(cancel);
  form.actions->addWidget(create);
  QObject::connect(cancel, &QPushButton::clicked, form.dialog, &QDialog::reject);
  // The form is captured by value because the local one is gone once this function returns, while
  // the dialog is still open. Using the dialog as context ends the connection together with it.
  QObject::connect(create, &QPushButton::clicked, form.dialog, [form] {
    const GroupLabels labels = form.labels();
    // Returning without finishing leaves the dialog open with what was typed.
    if (labels.name.isEmpty()) return;
    // The result type has to agree with the one askNewGroup awaits.
    DialogHelper::finish<GroupLabels>(form.dialog, labels);
  });
  return form.dialog;
}

// Same form as for a new group, filled with the current labels and given a third button for
// deletion. Both delete and save finish with a GroupEditOutcome, and its choice tells them apart.
QDialog *groupEditDialog(QWidget *context, const GroupLabels &current) {
  LabelsDialog form(context, QStringLiteral("editGroupDialog"), QStringLiteral(u"تعديل بيانات المجموعة"),
                    QStringLiteral(u"اسم المجموعة *"), QStringLiteral(u"المواعيد (مثال: السبت والثلاثاء 5:00 م)"),
                    current);
  QPushButton *remove = actionButton(QStringLiteral(u"حذف المجموعة"), QStringLiteral("groupDialogDelete"),
                                     StyleRole::danger, form.dialog);
  QPushButton *cancel =
      actionButton(QStringLiteral(u"إلغاء"), QStringLiteral("groupDialogCancel"), StyleRole::text, form.dialog);
  QPushButton *save = actionButton(QStringLiteral(u"حفظ"), QStringLiteral("groupDialogSave"), {}, form.dialog);
  save->setDefault(true);
  // The stretch after the delete button keeps it apart from cancel and save. As the dialog runs
  // right to left, the row reads from the right: delete, gap, cancel, save.
  form.actions->addWidget(remove);
  form.actions->addStretch(1);
  form.actions->addWidget(cancel);
  form.actions->addWidget(save);
  QObject::connect(cancel, &QPushButton::clicked, form.dialog, &QDialog::reject);
  // No blank-name check here: a group can be deleted even after its name field was emptied. This
  // click only reports the choice; confirmGroupDeletion is a separate question for the caller to
  // ask.
  QObject::connect(remove, &QPushButton::clicked, form.dialog, [form] {
    DialogHelper::finish<GroupEditOutcome>(form.dialog, {GroupEditChoice::remove, form.labels()});
  });
  QObject::connect(save, &QPushButton::clicked, form.dialog, [form] {
    const GroupLabels labels = form.labels();
    if (labels.name.isEmpty()) return;
    DialogHelper::finish<GroupEditOutcome>(form.dialog, {GroupEditChoice::save, labels});
  });
  return form.dialog;
}

}  // namespace

namespace group_dialogs {

QCoro::Task<std::optional<GroupLabels>> askNewGroup(QWidget *context) {
  co_return co_await DialogHelper::ask<GroupLabels>(newGroupDialog(context));
}

// The labels are taken by value, so the coroutine holds its own copy while it is suspended and the
// caller's may go out of scope.
QCoro::Task<std::optional<GroupEditOutcome>> askGroupEdit(QWidget *context, GroupLabels current) {
  co_return co_await DialogHelper::ask<GroupEditOutcome>(groupEditDialog(context, current));
}

// Only asks the question, with the group's name in it so the teacher sees which one is meant;
// removing the group is left to the caller.
QCoro::Task<bool> confirmGroupDeletion(QWidget *context, QString groupName) {
  co_return co_await DialogHelper::confirm(context, QStringLiteral(u"تأكيد حذف المجموعة"),
                                           QStringLiteral(u"هل تريد حذف \"%1\" وجميع بيانات طلابها؟").arg(groupName),
                                           QStringLiteral(u"حذف نهائياً"), true);
}

}  // namespace group_dialogs
