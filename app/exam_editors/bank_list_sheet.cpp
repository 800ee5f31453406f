/*
 * Builds a scrolling sheet with one row per entry and hands the position of the clicked row to the
 * callback given at construction. Rows and entries share one index: the constructor fills the row
 * list in entry order, and the optional search hides rows without removing them. A position
 * therefore keeps its meaning while a search is active, and callers can use it as an index into
 * the list they passed.
 */
#include "exam_editors/bank_list_sheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "exam_generator/exam_picker_row.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/icons.h"

namespace exam_editors {

BankListSheet::BankListSheet(const QString &heading, const QList<BankEntry> &entries,
                             const std::function<void(int)> &pick, QWidget *parent)
    : ExamScrollSheet(heading, parent), entries_(entries) {
  setObjectName(QStringLiteral("bankListSheet"));
  setLayoutDirection(Qt::RightToLeft);
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    const BankEntry &entry = entries_.at(i);
    auto *row = new ExamPickerRow(this);
    row->setObjectName(QStringLiteral("bankRow"));
    // Bank items are English content: each row reads left to right.
    row->setLayoutDirection(Qt::LeftToRight);
    row->setIconName(entry.marked ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"));
    row->setSelected(entry.marked);
    row->setTitle(entry.title);
    row->setSubtitle(entry.subtitle);
    row->setBadge(entry.badge);
    // The captured i is the place in the full list, so a row clicked during a search still reports
    // it. The callback runs before the sheet is dismissed.
    connect(row, &QAbstractButton::clicked, this, [this, pick, i] {
      pick(static_cast<int>(i));
      BottomSheet::dismiss(this);
    });
    body()->addWidget(row);
    rows_ << row;
  }
  body()->addStretch(1);
}

void BankListSheet::setMarkAccent(const QColor &accent) {
  for (ExamPickerRow *row : rows_) row->setMarkAccent(accent);
}

void BankListSheet::addSearch(const QString &hint) {
  // A second call leaves the first field and its hint in place.
  if (search_) return;
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("bankSearchField"));
  search_->setPlaceholderText(hint);
  search_->setClearButtonEnabled(true);
  search_->addAction(Icons::icon(QStringLiteral("search"), AppTheme::current().onSurfaceVariant, 18),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) { filter(text); });
  // The constructor has already filled the body, so index 0 is what puts the field above the rows.
  body()->insertWidget(0, search_);
}

// Looks in the title only, not in the subtitle or badge. Typing "  WENT " becomes "went" and keeps
// a row titled "She went home"; blank text shows every row again.
void BankListSheet::filter(const QString &text) {
  const QString wanted = text.trimmed().toLower();
  for (qsizetype i = 0; i < rows_.size(); ++i)
    rows_[i]->setVisible(wanted.isEmpty() || entries_.at(i).title.toLower().contains(wanted));
}

void BankListSheet::open(QWidget *host, BankListSheet *sheet) { ExamScrollSheet::open(host, sheet); }

}  // namespace exam_editors

#include "moc_bank_list_sheet.cpp"
