#include "assignments_screens/assignment_create_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "curriculum/unit_revision_sheet_model.h"
#include "platform/ui/dialog_helper.h"
#include "timetable_screens/office_dialog_frame.h"

namespace assignment_create_dialog {
QString taskLabel(AssignmentTaskType type) {
  return type == AssignmentTaskType::gameQuiz ? QStringLiteral(u"تحدي ألعاب الوحدة")
                                              : QStringLiteral(u"واجب تسميع كلمات");
}

namespace {
QDialog *createAssignmentDialog(QWidget *context) {
  const OfficeDialogFrame dialogFrame = officeDialogFrame(context, QStringLiteral("createAssignmentDialog"),
                                                          QStringLiteral(u"إنشاء كود واجب تفاعلي للطلاب"));
  QDialog *dialog = dialogFrame.dialog;
  QVBoxLayout *layout = dialogFrame.layout;
  const auto combo = [&](const QString &label, const QString &name, const QStringList &items, int start) {
    layout->addWidget(new QLabel(label, dialog));
    auto *box = new QComboBox(dialog);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(start);
    layout->addWidget(box);
    return box;
  };
  layout->addWidget(new QLabel(QStringLiteral(u"عنوان الواجب"), dialog));
  auto *title = new QLineEdit(QStringLiteral(u"واجب الوحدة الأولى"), dialog);
  title->setObjectName(QStringLiteral("assignmentTitle"));
  layout->addWidget(title);
  QComboBox *type = combo(QStringLiteral(u"نوع الواجب"), QStringLiteral("assignmentType"),
                          {taskLabel(AssignmentTaskType::dictation), taskLabel(AssignmentTaskType::gameQuiz)}, 0);
  QStringList gradeTitles;
  QStringList gradeIds;
  for (const RevisionGradeOption &option : RevisionGradeOption::all()) {
    gradeTitles << option.title;
    gradeIds << option.gradeId;
  }
  QComboBox *grade = combo(QStringLiteral(u"الصف"), QStringLiteral("assignmentGrade"), gradeTitles,
                           std::max(0, static_cast<int>(gradeIds.indexOf(QStringLiteral("prep3")))));
  QStringList units;
  for (int u = 1; u <= 6; ++u) units << QStringLiteral("Unit %1").arg(u);
  QComboBox *unit = combo(QStringLiteral(u"الوحدة"), QStringLiteral("assignmentUnit"), units, 0);

  auto *buttons = new QHBoxLayout;
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("assignmentCancel"));
  auto *make = new QPushButton(QStringLiteral(u"توليد الكود"), dialog);
  make->setObjectName(QStringLiteral("assignmentGenerate"));
  make->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(make);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(make, &QPushButton::clicked, dialog, [=] {
    AssignmentChoice choice;
    choice.title = title->text().trimmed();
    choice.taskType = type->currentIndex() == 1 ? AssignmentTaskType::gameQuiz : AssignmentTaskType::dictation;
    choice.gradeId = gradeIds.value(grade->currentIndex(), QStringLiteral("prep3"));
    choice.unitNumber = unit->currentIndex() + 1;
    DialogHelper::finish(dialog, choice);
  });
  return dialog;
}
}  // namespace

QCoro::Task<std::optional<AssignmentChoice>> ask(QWidget *context) {
  co_return co_await DialogHelper::ask<AssignmentChoice>(createAssignmentDialog(context));
}
}  // namespace assignment_create_dialog
