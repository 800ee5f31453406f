/*
 * Holds a permanent search field and mark-all button over a row of filter chips that is rebuilt on
 * demand. User actions leave as signals, and the bar itself filters nothing. The owner answers by
 * calling showDay with the query, counts and filter to show. A stored signature of the last chips
 * lets showDay skip the rebuild when nothing they display has changed.
 */
#include "teacher_groups_screens/group_search_filter_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "teacher_groups_screens/attendance_colors.h"

GroupSearchFilterBar::GroupSearchFilterBar(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("groupSearchFilterBar"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto *top = new QHBoxLayout;
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("studentSearchField"));
  search_->setPlaceholderText(QStringLiteral(u"ابحث باسم الطالب أو رقم ولي الأمر..."));
  search_->setClearButtonEnabled(true);
  // textEdited fires for typing but not for setText, so a non-empty query written back by showDay
  // is not reported as a new search.
  connect(search_, &QLineEdit::textEdited, this, &GroupSearchFilterBar::searchEdited);
  // The clear button empties the field without an edit signal of its own.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
    if (text.isEmpty()) emit searchEdited(text);
  });
  top->addWidget(search_, 1);
  markAll_ = new QPushButton(QStringLiteral(u"تحضير الكل"), this);
  markAll_->setObjectName(QStringLiteral("markAllPresent"));
  markAll_->setCursor(Qt::PointingHandCursor);
  markAll_->setMinimumHeight(38);
  applyAccentLook(markAll_, attendance_colors::present(), AccentLook::filled, QStringLiteral("check_circle"));
  connect(markAll_, &QPushButton::clicked, this, &GroupSearchFilterBar::markAllPresentClicked);
  top->addWidget(markAll_);
  column->addLayout(top);

  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chips_ = new QWidget(scroll);
  chips_->setObjectName(QStringLiteral("attendanceFilterChips"));
  // The layout is installed before setWidget, as QScrollArea requires. The row stays empty until
  // the first showDay; because the area is resizable, chips added later are laid out too.
  chipsRow_ = new QHBoxLayout(chips_);
  chipsRow_->setContentsMargins(0, 0, 0, 0);
  chipsRow_->setSpacing(6);
  scroll->setWidget(chips_);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setFixedHeight(46);
  column->addWidget(scroll);
}

// Picks the count that belongs to the key. A key that matches none of the four tests, the one for
// all students included, gets the total.
QString GroupSearchFilterBar::chipLabel(const QString &key, const AttendanceDayCounts &counts) {
  if (key == attendance_filter::present) return QStringLiteral(u"حاضر (%1)").arg(counts.present);
  if (key == attendance_filter::absent) return QStringLiteral(u"غائب (%1)").arg(counts.absent);
  if (key == attendance_filter::late) return QStringLiteral(u"متأخر (%1)").arg(counts.late);
  if (key == attendance_filter::unmarked) return QStringLiteral(u"لم يُرصد (%1)").arg(counts.unmarked);
  return QStringLiteral(u"الكل (%1)").arg(counts.students);
}

void GroupSearchFilterBar::showDay(const QString &query, const AttendanceDayCounts &counts, const QString &filter) {
  // Setting text moves the cursor to the end and drops the selection and undo history, so an
  // unchanged field is left alone while the user types.
  if (search_->text() != query) search_->setText(query);
  // A keystroke in the search changes no count: the chips stay as they are.
  const QString shown = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                            .arg(counts.students)
                            .arg(counts.present)
                            .arg(counts.absent)
                            .arg(counts.late)
                            .arg(counts.unmarked)
                            .arg(filter)
                            .arg(AppTheme::isDark());
  if (shown == shownChips_) return;
  shownChips_ = shown;
  clearLayout(chipsRow_);
  // The order of this list is the order of the chips; the unmarked one, when needed, comes last.
  QStringList keys{attendance_filter::all, attendance_filter::present, attendance_filter::absent,
                   attendance_filter::late};
  if (counts.unmarked >= 1) keys << attendance_filter::unmarked;
  for (const QString &key : keys) {
    auto *chip = new QPushButton(chipLabel(key, counts), chips_);
    chip->setObjectName(QStringLiteral("filterChip_") + key);
    chip->setProperty("filterKey", key);
    // The key and the selected state are kept as properties, so a chip can be identified without
    // reading its translated label.
    chip->setProperty("selected", key == filter);
    chip->setCursor(Qt::PointingHandCursor);
    applyAccentLook(chip, attendance_colors::forFilter(key), key == filter ? AccentLook::filled : AccentLook::neutral,
                    {}, 16);
    // The key is copied into the handler, as the list it comes from is local to this call.
    connect(chip, &QPushButton::clicked, this, [this, key] { emit filterChosen(key); });
    chipsRow_->addWidget(chip);
  }
  // Clearing the row means the stretch has to be added again after the chips; it keeps them
  // together at the leading edge.
  chipsRow_->addStretch(1);
}

#include "moc_group_search_filter_bar.cpp"
