#include "teacher_groups_screens/bulk_add_students_dialog.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "platform/core/arabic_search_form.h"
#include "platform/core/clock.h"
#include "platform/core/ecma_regex.h"
#include "platform/core/text_limits.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/note_label.h"
#include "platform/ui/refusal_note.h"
#include "platform/ui/style_role.h"

namespace {

// A phone after a separator ("-", "|", ",", "،", ":"): any run of 8 to 20 digits, "+" and
// spaces reaching the end of the line.
const QRegularExpression &separatedPhone() {
  static const QRegularExpression pattern = text::ecmaRegex(QStringLiteral(u"\\s*[-|,،:]\\s*([+\\d\\s]{8,20})$"));
  return pattern;
}

// A mobile number after plain white space: 01 and nine digits (the 0 and a "+" optional), or
// 201 and nine digits.
const QRegularExpression &spacedMobile() {
  static const QRegularExpression pattern = text::ecmaRegex(QStringLiteral("\\s+(\\+?0?1\\d{9}|\\+?201\\d{9})$"));
  return pattern;
}

const QString kNameWhat = QStringLiteral(u"اسم الطالب");

QString withoutWhiteSpace(const QString &value) {
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  return QString(value).remove(spaces);
}

class BulkAddForm : public QDialog {
 public:
  BulkAddForm(const TeacherGroup &group, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bulkAddStudentsDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"إضافة طلاب إلى ") + group.name);
    setMinimumWidth(460);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setWordWrap(true);
    layout->addWidget(title);

    auto *label = new QLabel(QStringLiteral(u"اكتب كل طالب في سطر مستقل"), this);
    label->setToolTip(text_limits::limitNote(kNameWhat, text_limits::kNameMaxChars));
    layout->addWidget(label);
    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName(QStringLiteral("studentLines"));
    lines_->setAccessibleName(label->text());
    lines_->setPlaceholderText(QStringLiteral(u"مثال:\nأحمد محمد - 01012345678\nسارة علي"));
    lines_->setFixedHeight(QFontMetrics(lines_->font()).lineSpacing() * 7 + 20);
    layout->addWidget(lines_);
    refusal_ = refusalNote(QStringLiteral("bulkAddRefusal"), this);
    layout->addWidget(refusal_);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
    cancel->setObjectName(QStringLiteral("bulkAddCancel"));
    setStyleRole(cancel, StyleRole::text);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *add = new QPushButton(QStringLiteral(u"إضافة للمجموعة"), this);
    add->setObjectName(QStringLiteral("bulkAddConfirm"));
    connect(add, &QPushButton::clicked, this, [this] {
      // A name past the bound keeps the dialog open, saying which line; nothing is cut.
      const QString refusal = BulkAddStudentsDialog::refusal(lines_->toPlainText());
      showRefusal(refusal_, refusal);
      adjustSize();
      if (refusal.isEmpty()) DialogHelper::finish(this, BulkAddStudentsDialog::parseLines(lines_->toPlainText()));
    });
    actions->addWidget(cancel);
    actions->addWidget(add);
    layout->addLayout(actions);
  }

 private:
  QPlainTextEdit *lines_ = nullptr;
  NoteLabel *refusal_ = nullptr;
};

}  // namespace

ParsedStudentLine BulkAddStudentsDialog::parseStudentLine(const QString &line) {
  const QString trimmed = text::ecmaTrimmed(line);
  if (trimmed.isEmpty()) return {};
  const QRegularExpressionMatch separated = separatedPhone().match(trimmed);
  if (separated.hasMatch()) {
    const QString name = text::ecmaTrimmed(trimmed.left(separated.capturedStart()));
    if (!name.isEmpty()) return {name, withoutWhiteSpace(separated.captured(1))};
  }
  const QRegularExpressionMatch spaced = spacedMobile().match(trimmed);
  if (spaced.hasMatch()) {
    const QString name = text::ecmaTrimmed(trimmed.left(spaced.capturedStart()));
    if (!name.isEmpty()) return {name, spaced.captured(1)};
  }
  return {trimmed, QString()};
}

QString BulkAddStudentsDialog::refusal(const QString &text) {
  QStringList names;
  for (const QString &line : text.split(QLatin1Char('\n'))) names << parseStudentLine(line).name;
  return text_limits::lineRefusal(kNameWhat, names, text_limits::kNameMaxChars);
}

QList<ParsedStudentLine> BulkAddStudentsDialog::parseLines(const QString &text) {
  QList<ParsedStudentLine> kept;
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    ParsedStudentLine parsed = parseStudentLine(line);
    if (!parsed.name.isEmpty()) kept.append(std::move(parsed));
  }
  return kept;
}

TeacherGroup BulkAddStudentsDialog::withNewStudents(const TeacherGroup &group, const QList<ParsedStudentLine> &lines,
                                                    qint64 nowMs) {
  QList<GroupStudent> students = group.students;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    GroupStudent student;
    student.id = QStringLiteral("st_%1_%2").arg(nowMs).arg(i);
    student.name = lines[i].name;
    student.parentPhone = lines[i].phone;
    students.append(std::move(student));
  }
  return group.copyWith({.students = std::move(students)});
}

QCoro::Task<std::optional<TeacherGroup>> BulkAddStudentsDialog::open(QWidget *context, TeacherGroup group) {
  const auto lines = co_await DialogHelper::ask<QList<ParsedStudentLine>>(new BulkAddForm(group, context));
  if (!lines || lines->isEmpty()) co_return std::nullopt;
  co_return withNewStudents(group, *lines, Clock::nowMs());
}
