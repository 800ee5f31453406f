#include "teacher_groups_screens/random_student_picker.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "platform/ui/elided_label.h"
#include "platform/core/random.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {

// The dialog finishes with the index of the student that earned the point.
class PickerForm : public QDialog {
 public:
  PickerForm(const TeacherGroup &group, QWidget *parent)
      : QDialog(parent), group_(group), random_(QRandomGenerator::global()->generate64()) {
    setObjectName(QStringLiteral("randomStudentPicker"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"الاختيار العشوائي داخل الحصة"));
    setMinimumWidth(420);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    layout->addWidget(heading);

    auto *box = new QWidget(this);
    setStyleRole(box, StyleRole::card);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(20, 22, 20, 22);
    // One line: a name longer than it is cut, whole as its tooltip.
    name_ = new ElidedLabel(QString(), box);
    name_->setObjectName(QStringLiteral("pickedName"));
    name_->setTextFormat(Qt::PlainText);
    name_->setAlignment(Qt::AlignCenter);
    setTextRole(name_, TextRole::display);
    points_ = captionLabel(QString(), box);
    points_->setObjectName(QStringLiteral("pickedPoints"));
    points_->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(name_);
    boxColumn->addWidget(points_);
    layout->addWidget(box);

    auto *tools = new QHBoxLayout;
    auto *again = new QPushButton(QStringLiteral(u"طالب آخر"), this);
    again->setObjectName(QStringLiteral("pickAgain"));
    auto *point = new QPushButton(QStringLiteral(u"+1 مشاركة"), this);
    point->setObjectName(QStringLiteral("pickAwardPoint"));
    setStyleRole(point, StyleRole::success);
    AppTheme::follow(this, [again, point] {
      again->setIcon(Icons::icon(QStringLiteral("shuffle"), AppTheme::current().onPrimary, 18));
      point->setIcon(Icons::icon(QStringLiteral("auto_awesome"), AppTheme::current().onBrand, 18));
    });
    connect(again, &QPushButton::clicked, this, [this] { draw(); });
    connect(point, &QPushButton::clicked, this, [this] { DialogHelper::finish(this, drawn_); });
    tools->addWidget(again, 1);
    tools->addWidget(point, 1);
    layout->addLayout(tools);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *close = new QPushButton(QStringLiteral(u"إغلاق"), this);
    close->setObjectName(QStringLiteral("pickClose"));
    setStyleRole(close, StyleRole::text);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(close);
    layout->addLayout(actions);

    draw();
  }

 private:
  // Uniform over the whole group each time: the same student may come again.
  void draw() {
    drawn_ = random_.nextInt(static_cast<int>(group_.students.size()));
    const GroupStudent &student = group_.students[drawn_];
    name_->setFullText(student.name);
    points_->setText(QStringLiteral(u"نقاط المشاركة: ") + QString::number(student.bonusPoints));
  }

  TeacherGroup group_;
  SeededRandom random_;
  int drawn_ = 0;
  ElidedLabel *name_ = nullptr;
  QLabel *points_ = nullptr;
};

}  // namespace

TeacherGroup RandomStudentPicker::withBonusPoint(const TeacherGroup &group, int position) {
  if (position < 0 || position >= group.students.size()) return group;
  QList<GroupStudent> students = group.students;
  students[position] = students[position].withOneMoreBonusPoint();
  return group.copyWith({.students = std::move(students)});
}

QCoro::Task<std::optional<TeacherGroup>> RandomStudentPicker::open(QWidget *context, TeacherGroup group) {
  if (group.students.isEmpty()) co_return std::nullopt;
  const std::optional<int> awarded = co_await DialogHelper::ask<int>(new PickerForm(group, context));
  if (!awarded) co_return std::nullopt;
  co_return withBonusPoint(group, *awarded);
}
