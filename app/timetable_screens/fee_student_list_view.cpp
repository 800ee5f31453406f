#include "timetable_screens/fee_student_list_view.h"

#include <QMenu>

#include "timetable_screens/fee_student_delegate.h"
#include "timetable_screens/fee_student_list_model.h"

FeeStudentListView::FeeStudentListView(FeeStudentListModel *model, QWidget *parent)
    : PartedListView(fee_row_layout::cardHeight + fee_row_layout::cardGap, parent), model_(model) {
  setObjectName(QStringLiteral("feeStudents"));
  setItemDelegate(new FeeStudentDelegate(this));
  setRowsModel(model_);
  connect(this, &PartedListView::partPressed, this,
          [this](int row, int part) { pressed(row, static_cast<FeeRowPart>(part)); });
}

QRect FeeStudentListView::partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const {
  return FeeStudentDelegate::partRects(option, index)[part];
}

QList<int> FeeStudentListView::pressableParts(int row) const {
  const QModelIndex index = model_->index(row);
  const bool outstanding =
      static_cast<FeeStatus>(index.data(FeeStudentListModel::statusRole).toInt()) == FeeStatus::outstanding;
  if (outstanding) return {int(FeeRowPart::reminder), int(FeeRowPart::badge), int(FeeRowPart::badgeMenu)};
  return {int(FeeRowPart::badge), int(FeeRowPart::badgeMenu)};
}

QString FeeStudentListView::partToolTip(int, int part) const {
  if (part == int(FeeRowPart::reminder)) return QStringLiteral(u"إرسال تذكير مهذب عبر واتساب");
  if (part == int(FeeRowPart::badge) || part == int(FeeRowPart::badgeMenu))
    return QStringLiteral(u"تغيير حالة الاشتراك");
  return {};
}

void FeeStudentListView::pressed(int row, FeeRowPart part) {
  const auto status = static_cast<FeeStatus>(model_->index(row).data(FeeStudentListModel::statusRole).toInt());
  switch (part) {
    case FeeRowPart::reminder:
      emit reminderPressed(row);
      return;
    case FeeRowPart::badge:
      emit statusChosen(row, fee_status::toggled(status));
      return;
    case FeeRowPart::badgeMenu:
      openStatusMenu(row);
      return;
    default:
      return;
  }
}

void FeeStudentListView::openStatusMenu(int row) {
  if (!menu_) {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("feeStatusMenu"));
    menu_->setLayoutDirection(Qt::RightToLeft);
    for (const FeeStatus choice : {FeeStatus::paid, FeeStatus::outstanding, FeeStatus::exempt}) {
      QAction *entry = menu_->addAction(fee_status::menuEntry(choice));
      entry->setData(fee_status::storedValue(choice));
      connect(entry, &QAction::triggered, this, [this, choice] {
        if (menuRow_.isValid()) emit statusChosen(menuRow_.row(), choice);
      });
    }
  }
  menuRow_ = QPersistentModelIndex(model_->index(row));
  const QRect arrow = partRect(row, FeeRowPart::badgeMenu);
  menu_->popup(viewport()->mapToGlobal(arrow.bottomLeft()));
}

#include "moc_fee_student_list_view.cpp"
