#include "teacher_groups_screens/student_attendance_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "teacher_groups/ledger_rounding.h"
#include "teacher_groups_screens/attendance_colors.h"
#include "platform/ui/style_role.h"

namespace student_attendance_card {

QString attendanceBadgeText(const GroupStudent &student) {
  return QStringLiteral(u"حضور %1%").arg(ledger_rounding::wholeText(student.attendancePercent()));
}

QString gradesBadgeText(const GroupStudent &student) {
  if (student.grades.isEmpty()) return QStringLiteral(u"لا توجد درجات");
  return QStringLiteral(u"متوسط %1%").arg(ledger_rounding::wholeText(student.averageScorePercent()));
}

QString bonusChipText(const GroupStudent &student) { return QStringLiteral("+1 (%1)").arg(student.bonusPoints); }

namespace {

QPushButton *badge(const QString &objectName, const QString &text, const QColor &accent, const QString &icon,
                   std::function<void()> onTap, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  applyAccentLook(button, accent, AccentLook::tinted, icon, 10);
  if (onTap) {
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
  } else {
    // A figure, not a control: it takes no focus and no clicks.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  return button;
}

QPushButton *iconButton(const QString &objectName, const QString &icon, const QString &tooltip, const QColor &accent,
                        std::function<void()> onTap, QWidget *parent) {
  auto *button = new QPushButton(parent);
  button->setObjectName(objectName);
  button->setToolTip(tooltip);
  button->setFixedSize(34, 34);
  button->setCursor(Qt::PointingHandCursor);
  applyAccentLook(button, accent, AccentLook::tinted, icon, 17);
  QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
  return button;
}

struct MarkButton {
  AttendanceMark mark;
  const char *objectName;
  const char16_t *label;
  const char *icon;
};

constexpr MarkButton kMarks[] = {
    {AttendanceMark::present, "markPresent", u"حاضر", "check"},
    {AttendanceMark::absent, "markAbsent", u"غائب", "close"},
    {AttendanceMark::late, "markLate", u"متأخر", "progress"},
};

}  // namespace

QWidget *build(const GroupStudent &student, int position, const QString &dateKey, const StudentCardActions &actions,
               QWidget *parent) {
  const ThemeColors colors = AppTheme::current();
  auto *card = new QFrame(parent);
  card->setObjectName(QStringLiteral("studentCard"));
  setStyleRole(card, StyleRole::card);
  card->setProperty("position", position);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);

  auto *header = new QHBoxLayout;
  header->setSpacing(8);
  auto *number = new StatusChip(
      QString::number(position + 1), [](const ThemeColors &c) { return c.primary; }, card, 13);
  number->setFilled([](const ThemeColors &c) { return c.onPrimary; });
  number->setObjectName(QStringLiteral("studentNumber"));
  number->setAlignment(Qt::AlignCenter);
  number->setFixedSize(30, 30);
  header->addWidget(number);
  auto *name = new ElidedLabel(bidi::rightToLeftLine(student.name), card);
  name->setObjectName(QStringLiteral("studentName"));
  setTextRole(name, TextRole::label);
  header->addWidget(name, 1);
  auto *bonus = new QPushButton(QStringLiteral(u"★ ") + bonusChipText(student), card);
  bonus->setObjectName(QStringLiteral("bonusChip"));
  bonus->setCursor(Qt::PointingHandCursor);
  applyAccentLook(bonus, QColor(ThemeAccents::gold), AccentLook::tinted, {}, 12);
  QObject::connect(bonus, &QPushButton::clicked, bonus, [add = actions.addBonusPoint, position] { add(position); });
  header->addWidget(bonus);
  header->addWidget(iconButton(
      QStringLiteral("parentReportButton"), QStringLiteral("article"), QStringLiteral(u"تقرير ولي الأمر PDF / واتساب"),
      QColor(ThemeAccents::brightIndigo), [open = actions.openParentReport, position] { open(position); }, card));
  header->addWidget(iconButton(
      QStringLiteral("editStudentButton"), QStringLiteral("edit"), QStringLiteral(u"تعديل بيانات الطالب"),
      colors.primary, [edit = actions.editStudent, position] { edit(position); }, card));
  column->addLayout(header);

  auto *badges = new FlowLayout;
  badges->addWidget(badge(QStringLiteral("attendanceBadge"), attendanceBadgeText(student),
                          QColor(ThemeAccents::deepTeal), QStringLiteral("check_circle"), {}, card));
  badges->addWidget(badge(
      QStringLiteral("gradesBadge"), gradesBadgeText(student), QColor(ThemeAccents::brightIndigo),
      QStringLiteral("school"), [show = actions.showGrades, position] { show(position); }, card));
  if (student.parentPhone.trimmed().isEmpty()) {
    badges->addWidget(badge(
        QStringLiteral("contactBadge"), QStringLiteral(u"+ أضف رقم ولي الأمر"), attendance_colors::late(),
        QStringLiteral("person"), [edit = actions.editStudent, position] { edit(position); }, card));
  } else {
    badges->addWidget(badge(
        QStringLiteral("contactBadge"), QStringLiteral(u"واتساب ولي الأمر"), attendance_colors::present(),
        QStringLiteral("forum"), [send = actions.sendWhatsAppReport, position] { send(position); }, card));
  }
  column->addLayout(badges);

  const auto current = attendance_mark::fromStored(student.attendanceByDate.value(dateKey));
  auto *marks = new QHBoxLayout;
  marks->setSpacing(8);
  for (const MarkButton &mark : kMarks) {
    auto *button = new QPushButton(QString::fromUtf16(mark.label), card);
    button->setObjectName(QString::fromLatin1(mark.objectName));
    const bool chosen = student.attendanceByDate.contains(dateKey) && current == mark.mark;
    button->setProperty("chosen", chosen);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    applyAccentLook(button, attendance_colors::forMark(mark.mark), chosen ? AccentLook::filled : AccentLook::neutral,
                    QString::fromLatin1(mark.icon), 10);
    QObject::connect(button, &QPushButton::clicked, button,
                     [toggle = actions.toggleMark, position, which = mark.mark] { toggle(position, which); });
    marks->addWidget(button, 1);
  }
  column->addLayout(marks);
  return card;
}

}  // namespace student_attendance_card
