/*
 * Builds a form for one schedule entry in code, fills it from the entry given and turns it back
 * into Json on saving. The text lives in the widgets, while the id and the chosen status, which no
 * text field holds, are kept in members from opening to saving. A chip click changes the status
 * member and restyles the whole row from it, so the chips only mirror that member. Submitting
 * checks the centre name, then hands the members and field texts together to the schedule code,
 * whose result ends the dialog.
 */
#include "teacher_accounts_ui/center_schedule_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/center_schedule.h"
#include "platform/ui/style_role.h"

namespace {

// The widgets belong to `parent`, not to the layout, so `into` may still be unattached, as the two
// column layouts are when they are passed here. The caption has no buddy link to the field, so its
// text is also set as the accessible name.
QLineEdit *labelledLine(QVBoxLayout *into, const QString &objectName, const QString &label, const QString &hint,
                        QWidget *parent) {
  auto *caption = new QLabel(label, parent);
  setTextRole(caption, TextRole::label);
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  edit->setPlaceholderText(hint);
  edit->setAccessibleName(label);
  into->addWidget(caption);
  into->addWidget(edit);
  return edit;
}

}  // namespace

// The entry is taken by value, so the coroutine's frame holds it while the dialog is open.
QCoro::Task<std::optional<Json>> CenterScheduleDialog::ask(QWidget *parent, std::optional<Json> entry) {
  co_return co_await DialogHelper::ask<Json>(new CenterScheduleDialog(entry, parent));
}

CenterScheduleDialog::CenterScheduleDialog(const std::optional<Json> &entry, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("centerScheduleDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setMinimumWidth(440);
  const bool editing = entry.has_value();
  // A missing entry becomes an empty object, so the same reads serve adding and editing; only the
  // title and the save button's text differ.
  const Json given = entry.value_or(Json::object());
  // The form shows no id: it is carried along unseen so that an edit hands back the one it came
  // with.
  id_ = center_schedule::field(given, "id");
  status_ = center_schedule::status(given);
  setWindowTitle(editing ? QStringLiteral(u"تعديل موعد السنتر") : QStringLiteral(u"إضافة موعد سنتر أو مجموعة"));

  auto *layout = new QVBoxLayout(this);
  auto *head = new QHBoxLayout;
  auto *icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap(QStringLiteral("groups"), AppTheme::current().brand, 22, devicePixelRatioF()));
  auto *title = new QLabel(windowTitle(), this);
  title->setObjectName(QStringLiteral("scheduleDialogTitle"));
  setTextRole(title, TextRole::title);
  head->addWidget(icon);
  head->addWidget(title, 1);
  layout->addLayout(head);

  centerName_ = labelledLine(layout, QStringLiteral("centerName"), QStringLiteral(u"اسم السنتر / القاعة / المنصة"),
                             QStringLiteral(u"مثال: سنتر الأوائل - مدينة نصر"), this);
  grade_ = labelledLine(layout, QStringLiteral("grade"), QStringLiteral(u"الصف الدراسي"),
                        QStringLiteral(u"مثال: الصف الثالث الثانوي"), this);
  auto *pair = new QHBoxLayout;
  auto *daysColumn = new QVBoxLayout;
  auto *timeColumn = new QVBoxLayout;
  days_ = labelledLine(daysColumn, QStringLiteral("days"), QStringLiteral(u"أيام الحصص"),
                       QStringLiteral(u"الأحد والأربعاء"), this);
  time_ = labelledLine(timeColumn, QStringLiteral("time"), QStringLiteral(u"التوقيت"),
                       QStringLiteral(u"5:00 م - 7:00 م"), this);
  pair->addLayout(daysColumn);
  pair->addLayout(timeColumn);
  layout->addLayout(pair);

  auto *statusCaption = new QLabel(QStringLiteral(u"حالة الحجز:"), this);
  setTextRole(statusCaption, TextRole::label);
  layout->addWidget(statusCaption);
  auto *chipRow = new QHBoxLayout;
  // Chips are appended in the order of statuses(), and restyleChips pairs the two lists by index.
  for (const QString &value : center_schedule::statuses()) {
    auto *chip = new QPushButton(value, this);
    chip->setObjectName(QStringLiteral("statusChip"));
    chip->setCheckable(true);
    // The value is captured by copy because the loop's reference does not outlive its turn.
    // Clicking a checkable button toggles it first, so a click on the chosen chip unchecks it; the
    // restyle checks it again from status_.
    connect(chip, &QPushButton::clicked, this, [this, value] {
      status_ = value;
      restyleChips();
    });
    chipRow->addWidget(chip);
    chips_.append(chip);
  }
  chipRow->addStretch(1);
  layout->addLayout(chipRow);

  auto *notesCaption = new QLabel(QStringLiteral(u"ملاحظة إضافية (اختياري)"), this);
  setTextRole(notesCaption, TextRole::label);
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("notes"));
  notes_->setPlaceholderText(QStringLiteral(u"مثال: متاح تجربة أول حصة مجاناً، قاعة مكيفة بالكامل"));
  // Two lines of text plus 18 pixels for the frame and margins: a line spacing of 17 gives 17 * 2
  // + 18 = 52.
  notes_->setFixedHeight(QFontMetrics(notes_->font()).lineSpacing() * 2 + 18);
  layout->addWidget(notesCaption);
  layout->addWidget(notes_);

  auto *actions = new QHBoxLayout;
  actions->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
  setStyleRole(cancel, StyleRole::text);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *save = new QPushButton(editing ? QStringLiteral(u"حفظ التعديل") : QStringLiteral(u"إضافة"), this);
  save->setObjectName(QStringLiteral("scheduleSave"));
  // Enter in one of the single-line fields presses this button; in the notes it starts a new line.
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, [this] { submit(); });
  actions->addWidget(cancel);
  actions->addWidget(save);
  layout->addLayout(actions);

  centerName_->setText(center_schedule::field(given, "centerName"));
  grade_->setText(center_schedule::field(given, "grade"));
  days_->setText(center_schedule::field(given, "days"));
  time_->setText(center_schedule::field(given, "time"));
  notes_->setPlainText(center_schedule::field(given, "notes"));
  // By now chips_ is filled and status_ is set, and restyleChips reads both.
  AppTheme::follow(this, [this] { restyleChips(); });
}

// Needs chips_ and statuses() to match in order and length, since index i reads from both. With
// the third status chosen, only the third chip is checked; a status_ equal to none of them leaves
// the row unchecked. setChecked does not emit clicked, so this never re-enters the click handler.
void CenterScheduleDialog::restyleChips() {
  const QStringList &values = center_schedule::statuses();
  for (int i = 0; i < chips_.size(); ++i) {
    const QColor colour = center_schedule::statusColor(values[i]);
    const bool chosen = values[i] == status_;
    chips_[i]->setChecked(chosen);
    // Each status in its own colour: filled when chosen, tinted otherwise.
    applyAccentLook(chips_[i], colour, chosen ? AccentLook::filled : AccentLook::tinted, {}, 14);
  }
}

// Trimming serves only the test: a name of spaces is refused, but the text passed on is what was
// typed. No other field is required here.
bool CenterScheduleDialog::submit() {
  if (centerName_->text().trimmed().isEmpty()) return false;
  DialogHelper::finish<Json>(this, center_schedule::fromDialog(id_, centerName_->text(), grade_->text(), days_->text(),
                                                               time_->text(), status_, notes_->toPlainText()));
  return true;
}

#include "moc_center_schedule_dialog.cpp"
