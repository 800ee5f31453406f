/*
 * Lets the teacher open an exam for one unit or merge several into a cumulative one. In single
 * mode a tap on a row closes the sheet and applies that unit at once. In merge mode taps only edit
 * ticked_, and nothing reaches the page until apply. Each change of mode or ticks ends in refresh,
 * which redraws the rows, the count and the buttons from multiUnit_ and ticked_. The sheet is
 * dismissed before the page is told of the choice.
 */
#include "exam_generator/exam_unit_picker_sheet.h"

#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_picker_row.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/icons.h"
#include "platform/ui/style_role.h"

namespace {
// The Arabic title with the English grade header after it ("... — 4th Primary (English 4)"):
// the header is laid out on its own, so its closing bracket stays at its end.
QString sheetTitle(const AiExamGeneratorPageState &page) {
  const QString title = QStringLiteral(u"اختيار الوحدة أو دمج عدة وحدات — ");
  return bidi::rightToLeftLine(page.exam() ? title + page.exam()->gradeHeaderEn : title);
}
}  // namespace

// multiUnit_ and ticked_ are initialised from pageIsCumulative_, so the class must declare that
// member before them; members are initialised in order of declaration, not in the order written
// here. A cumulative page starts with its own units ticked, any other with the current unit.
ExamUnitPickerSheet::ExamUnitPickerSheet(AiExamGeneratorPageState &page, const UnitList &units, int currentUnitNumber,
                                         QWidget *parent)
    : ExamScrollSheet(sheetTitle(page), parent),
      page_(&page),
      units_(units),
      openedWithUnit_(currentUnitNumber),
      pageIsCumulative_(page.isCumulativeMultiUnit()),
      multiUnit_(pageIsCumulative_),
      ticked_(pageIsCumulative_ ? page.cumulativeUnits() : QSet<int>{currentUnitNumber}),
      modeChips_(new ChoiceChips({QStringLiteral(u"وحدة محددة"), QStringLiteral(u"دمج عدة وحدات (شامل)")},
                                 ChoiceChips::Mode::single, this)),
      countRow_(new QWidget(this)),
      countLabel_(new QLabel(countRow_)),
      toggleAll_(new QPushButton(countRow_)),
      apply_(new QPushButton(this)) {
  setObjectName(QStringLiteral("examUnitPickerSheet"));

  // Both modes weigh the same: the chips share the width equally.
  modeChips_->fillWidthEqually();
  connect(modeChips_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &selected) {
    // Chip 1 is the merge mode. An empty selection yields 0 from value(), which falls back to
    // single mode, and refresh then marks that chip again.
    multiUnit_ = selected.value(0) == 1;
    refresh();
  });
  body()->addWidget(modeChips_);

  auto *count = new QHBoxLayout(countRow_);
  count->setContentsMargins(0, 0, 0, 0);
  setStyleRole(countLabel_, StyleRole::secondaryText);
  count->addWidget(countLabel_, 1);
  toggleAll_->setObjectName(QStringLiteral("toggleAllUnitsButton"));
  setStyleRole(toggleAll_, StyleRole::text);
  AppTheme::follow(toggleAll_, [this] {
    toggleAll_->setIcon(Icons::icon(QStringLiteral("select_all"), AppTheme::current().primary, 18));
  });
  connect(toggleAll_, &QPushButton::clicked, this, [this] { toggleAll(); });
  count->addWidget(toggleAll_);
  body()->addWidget(countRow_);

  auto *list = new QVBoxLayout;
  list->setSpacing(6);
  // Rows are created in the order of units_, and refresh pairs the two lists by index, so neither
  // may be reordered alone.
  for (const UnitRef &unit : units_) {
    auto *row = new ExamPickerRow(this);
    // Unit titles are English content: the row reads left to right inside the sheet.
    row->setLayoutDirection(Qt::LeftToRight);
    row->setTitle(unit->unitTitleEn);
    row->setBadge(QString::number(unit->mcqs.size()) + QStringLiteral(" MCQs • ") +
                  QString::number(unit->brackets.size()) + QStringLiteral(" Struct"));
    // The unit's number is copied into the handler, so a tap does not depend on the row's
    // position.
    connect(row, &QAbstractButton::clicked, this, [this, n = unit->unitNumber] { tapUnit(n); });
    list->addWidget(row);
    rows_ << row;
  }
  body()->addLayout(list);
  body()->addStretch(1);

  apply_->setObjectName(QStringLiteral("applyUnitsButton"));
  apply_->setCursor(Qt::PointingHandCursor);
  connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
  footer()->addWidget(apply_);
  refresh();
}

bool ExamUnitPickerSheet::isRowSelected(int unitNumber) const {
  if (multiUnit_) return ticked_.contains(unitNumber);
  // In single mode a cumulative page marks no row, since no one unit is open by itself.
  return !pageIsCumulative_ && unitNumber == openedWithUnit_;
}

void ExamUnitPickerSheet::refresh() {
  modeChips_->setSelected({multiUnit_ ? 1 : 0});
  countRow_->setVisible(multiUnit_);
  apply_->setVisible(multiUnit_);
  // For an empty list all_of is true, so the button would then offer to clear.
  const bool allTicked =
      std::all_of(units_.begin(), units_.end(), [this](const UnitRef &u) { return ticked_.contains(u->unitNumber); });
  countLabel_->setText(QStringLiteral(u"المحدد: ") + QString::number(ticked_.size()) + QStringLiteral(u" من ") +
                       arabicCount(units_.size(), arabic_nouns::unit));
  toggleAll_->setText(allTicked ? QStringLiteral(u"إلغاء الكل") : QStringLiteral(u"كل الوحدات (شامل)"));
  // One ticked unit is an ordinary exam, so the cumulative wording with its count starts at two.
  apply_->setText(ticked_.size() < 2 ? QStringLiteral(u"تطبيق الوحدة المحددة")
                                     : QStringLiteral(u"توليد امتحان تراكمي (") +
                                           arabicCount(ticked_.size(), arabic_nouns::unit) + u')');
  for (int i = 0; i < rows_.size(); ++i) {
    const int number = units_.at(i)->unitNumber;
    const bool selected = isRowSelected(number);
    QString icon;
    if (multiUnit_) {
      icon = selected ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank");
    } else {
      icon = selected ? QStringLiteral("check") : QStringLiteral("menu_book");
    }
    rows_[i]->setIconName(icon);
    rows_[i]->setSelected(selected);
  }
  // Showing or hiding the count row and the apply button changes the height the sheet needs, so
  // the layout is told to ask again.
  updateGeometry();
}

// In merge mode a tap flips the tick, except on the last one: with 1 and 2 ticked, a tap on 2
// leaves 1, and a further tap on 1 changes nothing.
void ExamUnitPickerSheet::tapUnit(int unitNumber) {
  if (!multiUnit_) {
    BottomSheet::dismiss(this);
    if (!page_) return;
    // Also for the unit already shown: a tap on it starts that unit's exam afresh.
    page_->chooseUnits({unitNumber});
    return;
  }
  if (!ticked_.contains(unitNumber)) {
    ticked_.insert(unitNumber);
  } else if (ticked_.size() >= 2) {
    // The last ticked unit stays: a cumulative choice never becomes empty.
    ticked_.remove(unitNumber);
  }
  refresh();
}

// With units 1, 2 and 3 all ticked the result is unit 1 alone, which keeps the choice from
// becoming empty; from any smaller set all three become ticked.
void ExamUnitPickerSheet::toggleAll() {
  const bool allTicked =
      std::all_of(units_.begin(), units_.end(), [this](const UnitRef &u) { return ticked_.contains(u->unitNumber); });
  ticked_.clear();
  if (allTicked) {
    if (!units_.isEmpty()) ticked_.insert(units_.first()->unitNumber);
  } else {
    for (const UnitRef &unit : units_) ticked_.insert(unit->unitNumber);
  }
  refresh();
}

void ExamUnitPickerSheet::apply() {
  BottomSheet::dismiss(this);
  if (!page_) return;
  // An empty set, which a page without stored cumulative units could bring in, is replaced by the
  // unit the sheet was opened with. A single tick is passed on as a set of one, the same form
  // tapUnit uses.
  page_->chooseUnits(ticked_.isEmpty() ? QSet<int>{openedWithUnit_} : ticked_);
}

#include "moc_exam_unit_picker_sheet.cpp"
