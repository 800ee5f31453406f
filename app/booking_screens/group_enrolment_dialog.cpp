#include "booking_screens/group_enrolment_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/booking_follow_ups.h"
#include "platform/core/bidi_text.h"
#include "platform/core/arabic_count.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/styled_label.h"
#include "platform/core/text_limits.h"
#include "platform/ui/typed_length.h"

namespace group_enrolment_dialog {

namespace {
QDialog *build(QWidget *parent, const QList<TeacherGroup> &groups, const QString &studentName, const QString &code,
               const QString &suggestedName) {
  auto *dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("groupEnrolmentDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"إضافة الطالب إلى مجموعاتي"));
  auto *column = new QVBoxLayout(dialog);
  column->addWidget(readingSideLabel(
      bidi::rightToLeftLine(QStringLiteral(u"سيتم إدراج ") + studentName + QStringLiteral(u" بكوده الرسمي (") + code +
                            QStringLiteral(u") لتسجيل حضوره ودرجاته وإصدار كارته فوراً.")),
      dialog));
  column->addWidget(captionLabel(QStringLiteral(u"اختر المجموعة"), dialog));
  auto *choice = new QComboBox(dialog);
  choice->setObjectName(QStringLiteral("enrolmentGroup"));
  for (const TeacherGroup &group : groups) {
    choice->addItem(bidi::rightToLeftLine(group.name + QStringLiteral(" (") +
                                          arabicCount(group.students.size(), arabic_nouns::student) + QLatin1Char(')')),
                    group.id);
  }
  choice->addItem(QStringLiteral(u"+ إنشاء مجموعة جديدة"), booking_follow_ups::newGroupChoice);
  column->addWidget(choice);
  auto *nameLabel = captionLabel(QStringLiteral(u"اسم المجموعة الجديدة"), dialog);
  auto *name = new QLineEdit(suggestedName, dialog);
  name->setObjectName(QStringLiteral("enrolmentNewGroupName"));
  typed_length::limit(name, text_limits::kNameMaxChars, QStringLiteral(u"اسم المجموعة الجديدة"));
  column->addWidget(nameLabel);
  column->addWidget(name);
  const auto showName = [choice, name, nameLabel] {
    const bool fresh = choice->currentData().toString() == booking_follow_ups::newGroupChoice;
    name->setVisible(fresh);
    nameLabel->setVisible(fresh);
  };
  QObject::connect(choice, &QComboBox::currentIndexChanged, dialog, showName);
  showName();
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *add = new QPushButton(QStringLiteral(u"إضافة الآن"), dialog);
  add->setObjectName(QStringLiteral("enrolmentAdd"));
  applyAccentLook(add, QColor(ThemeAccents::emerald), AccentLook::filled);
  QObject::connect(add, &QPushButton::clicked, dialog, [dialog, choice, name] {
    DialogHelper::finish<GroupChoice>(dialog, GroupChoice{choice->currentData().toString(), name->text()});
  });
  buttons->addWidget(cancel);
  buttons->addWidget(add);
  column->addLayout(buttons);
  return dialog;
}
}  // namespace

QCoro::Task<std::optional<GroupChoice>> ask(QWidget *parent, QList<TeacherGroup> groups, QString studentName,
                                            QString code, QString suggestedName) {
  co_return co_await DialogHelper::ask<GroupChoice>(build(parent, groups, studentName, code, suggestedName));
}

}  // namespace group_enrolment_dialog
