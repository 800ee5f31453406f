#include "teacher_groups_screens/grade_dialogs.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "platform/core/bidi_text.h"
#include "platform/core/number_forms.h"
#include "platform/core/clock.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/number_field.h"
#include "platform/ui/divider.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/app_theme.h"
#include "teacher_groups/ledger_number_rules.h"
#include "teacher_groups/ledger_rounding.h"
#include "platform/ui/style_role.h"

// What the teacher typed, read when "حفظ الدرجات" is pressed. Named (not file-local) because the
// awaiting coroutine's frame holds it.
namespace add_grade_form {
struct Typed {
  QString title;
  QString maxText;
  QStringList scoreTexts;
};
}  // namespace add_grade_form

namespace {

const QString kDefaultTitle = QStringLiteral(u"تقييم");
constexpr double kDefaultMax = 10;

NumberField *numberField(const QString &what, const QString &text, const QString &hint, QWidget *parent) {
  auto *field = new NumberField(what, ledger_numbers::gradeNumber, text, parent);
  field->edit()->setPlaceholderText(hint);
  field->edit()->setLayoutDirection(Qt::LeftToRight);
  field->edit()->setAlignment(Qt::AlignCenter);
  return field;
}

class AddGradeForm : public QDialog {
 public:
  AddGradeForm(const TeacherGroup &group, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("addGradeDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"رصد درجات تسميع / اختبار للمجموعة"));
    setMinimumWidth(480);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    layout->addWidget(heading);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral(u"عنوان الاختبار / التسميع"), this), 0, 0);
    top->addWidget(new QLabel(QStringLiteral(u"الدرجة النهائية"), this), 0, 1);
    title_ = new QLineEdit(QStringLiteral(u"تقييم الوحدة"), this);
    title_->setObjectName(QStringLiteral("gradeTitle"));
    max_ = numberField(QStringLiteral(u"الدرجة النهائية"), QStringLiteral("10"), QString(), this);
    max_->edit()->setObjectName(QStringLiteral("gradeMax"));
    top->addWidget(title_, 1, 0);
    top->addWidget(max_, 1, 1);
    top->setColumnStretch(0, 3);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);
    layout->addWidget(new Divider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rows = new QWidget(scroll);
    auto *grid = new QGridLayout(rows);
    grid->setColumnStretch(0, 1);
    for (qsizetype i = 0; i < group.students.size(); ++i) {
      QLabel *name = readingSideLabel(group.students[i].name, rows);
      NumberField *score =
          numberField(QStringLiteral(u"درجة ") + group.students[i].name, QString(), QStringLiteral(u"الدرجة"), rows);
      score->edit()->setObjectName(QStringLiteral("gradeScore"));
      score->edit()->setAccessibleName(group.students[i].name);
      score->setFixedWidth(220);
      grid->addWidget(name, static_cast<int>(i), 0);
      grid->addWidget(score, static_cast<int>(i), 1);
      scores_.append(score);
    }
    scroll->setWidget(rows);
    scroll->setMinimumHeight(std::min(360, rows->sizeHint().height() + 8));
    layout->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
    cancel->setObjectName(QStringLiteral("gradeCancel"));
    setStyleRole(cancel, StyleRole::text);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *save = new QPushButton(QStringLiteral(u"حفظ الدرجات"), this);
    save->setObjectName(QStringLiteral("gradeSave"));
    connect(save, &QPushButton::clicked, this, [this] {
      if (allNumbersTaken()) DialogHelper::finish(this, form());
    });
    actions->addWidget(cancel);
    actions->addWidget(save);
    layout->addLayout(actions);
  }

 private:
  // Every number field takes what it holds; the first that does not shows why and keeps the
  // dialog open, so no typed score is dropped without a word.
  bool allNumbersTaken() {
    if (!max_->take().refusal.isEmpty()) return false;
    bool taken = true;
    for (NumberField *score : scores_) taken = score->take().refusal.isEmpty() && taken;
    return taken;
  }

  add_grade_form::Typed form() const {
    add_grade_form::Typed typed{title_->text(), max_->edit()->text(), {}};
    for (const NumberField *score : scores_) typed.scoreTexts.append(score->edit()->text());
    return typed;
  }

  QLineEdit *title_ = nullptr;
  NumberField *max_ = nullptr;
  QList<NumberField *> scores_;
};

// Whole numbers without decimals, others with one, a half going up (9.25 shows 9.3).
QString gradeNumberText(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  if (value == std::floor(value)) return QString::number(value, 'f', 0);
  return QString::number(std::floor(value * 10 + 0.5) / 10, 'f', 1);
}

QWidget *historyRow(const StudentGradeEntry &entry, QWidget *parent) {
  auto *row = new QWidget(parent);
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 4);
  auto *texts = new QVBoxLayout;
  QLabel *title = readingSideLabel(entry.title, row);
  title->setObjectName(QStringLiteral("gradeEntryTitle"));
  texts->addWidget(title);
  if (!entry.dateIso.isEmpty()) {
    QLabel *date = captionLabel(StudentGradesHistorySheet::dateText(entry), row, false, CaptionRole::small);
    date->setObjectName(QStringLiteral("gradeEntryDate"));
    date->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    texts->addWidget(date);
  }
  line->addLayout(texts, 1);
  auto *badge = new StatusChip(
      StudentGradesHistorySheet::badgeText(entry), [](const ThemeColors &c) { return c.primary; }, row);
  badge->setObjectName(QStringLiteral("gradeEntryBadge"));
  // Numbers and brackets read left to right inside the Arabic row: "8.5 / 10 (85%)".
  badge->setLayoutDirection(Qt::LeftToRight);
  line->addWidget(badge, 0, Qt::AlignVCenter);
  return row;
}

}  // namespace

std::optional<double> AddGradeDialog::readNumber(const QString &text) {
  return typed_number::read(QString(), text, ledger_numbers::gradeNumber).value;
}

TeacherGroup AddGradeDialog::withRecordedGrades(const TeacherGroup &group, const QString &titleText,
                                                const QString &maxText, const QStringList &scoreTexts,
                                                const QString &dateIso) {
  const double maxScore = readNumber(maxText).value_or(kDefaultMax);
  const QString title = titleText.trimmed().isEmpty() ? kDefaultTitle : titleText.trimmed();
  QList<GroupStudent> students = group.students;
  for (qsizetype i = 0; i < students.size() && i < scoreTexts.size(); ++i) {
    const std::optional<double> score = readNumber(scoreTexts[i]);
    if (!score) continue;
    QList<StudentGradeEntry> grades = students[i].grades;
    grades.append(StudentGradeEntry{title, *score, maxScore, dateIso});
    students[i] = students[i].copyWith({.grades = std::move(grades)});
  }
  return group.copyWith({.students = std::move(students)});
}

QCoro::Task<std::optional<TeacherGroup>> AddGradeDialog::open(QWidget *context, TeacherGroup group) {
  if (group.students.isEmpty()) co_return std::nullopt;
  const std::optional<add_grade_form::Typed> typed =
      co_await DialogHelper::ask<add_grade_form::Typed>(new AddGradeForm(group, context));
  if (!typed) co_return std::nullopt;
  co_return withRecordedGrades(group, typed->title, typed->maxText, typed->scoreTexts, Clock::isoLocal(Clock::now()));
}

QString StudentGradesHistorySheet::badgeText(const StudentGradeEntry &entry) {
  return number_forms::fraction(gradeNumberText(entry.score), gradeNumberText(entry.maxScore)) + QStringLiteral(" (") +
         bidi::isolateLeftToRight(ledger_rounding::wholeText(entry.percent()) + u'%') + u')';
}

QString StudentGradesHistorySheet::dateText(const StudentGradeEntry &entry) {
  return entry.dateIso.size() >= 10 ? entry.dateIso.left(10) : entry.dateIso;
}

QCoro::Task<std::optional<TeacherGroup>> StudentGradesHistorySheet::show(QWidget *context, TeacherGroup group,
                                                                         GroupStudent student) {
  QPointer<QWidget> host = context;
  auto *frame = new SheetFrame(QStringLiteral(u"سجل درجات: ") + student.name, QStringLiteral(u"📊"));
  frame->setObjectName(QStringLiteral("gradesHistorySheet"));
  auto *average = new StatusChip(
      QStringLiteral(u"المتوسط ") + ledger_rounding::wholeText(student.averageScorePercent()) + QStringLiteral("%"),
      [](const ThemeColors &c) { return c.success; }, frame);
  average->setObjectName(QStringLiteral("gradesAverage"));
  if (auto *header = qobject_cast<QHBoxLayout *>(frame->column()->itemAt(0)->layout())) header->addWidget(average);

  if (student.grades.isEmpty()) {
    auto *empty = captionLabel(QStringLiteral(u"لم يتم رصد درجات لهذا الطالب بعد."), frame, true);
    empty->setObjectName(QStringLiteral("gradesEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    frame->column()->addWidget(empty);
    auto *grade = new QPushButton(QStringLiteral(u"رصد درجات للمجموعة"), frame);
    grade->setObjectName(QStringLiteral("gradesOpenDialog"));
    AppTheme::follow(
        grade, [grade] { grade->setIcon(Icons::icon(QStringLiteral("edit"), AppTheme::current().onPrimary, 18)); });
    QObject::connect(grade, &QPushButton::clicked, frame, [frame] { BottomSheet::finish(frame, true); });
    frame->column()->addWidget(grade, 0, Qt::AlignHCenter);
  } else {
    QVBoxLayout *body = frame->addScrollingBody();
    for (qsizetype i = student.grades.size() - 1; i >= 0; --i) {
      body->addWidget(historyRow(student.grades[i], frame));
      if (i > 0) body->addWidget(new Divider(frame));
    }
    body->addStretch(1);
  }

  const std::optional<bool> gradeNow = co_await BottomSheet::show<bool>(context, frame);
  if (!gradeNow || !host) co_return std::nullopt;
  co_return co_await AddGradeDialog::open(host, group);
}
