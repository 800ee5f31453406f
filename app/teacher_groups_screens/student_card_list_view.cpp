#include "teacher_groups_screens/student_card_list_view.h"

#include "teacher_groups_screens/student_card_delegate.h"
#include "teacher_groups_screens/student_card_list_model.h"

namespace {
// What a card does when pressed, in the order a reader meets it.
const QList<int> kPressableParts = {
    int(StudentCardPart::bonusChip),         int(StudentCardPart::parentReportButton),
    int(StudentCardPart::editStudentButton), int(StudentCardPart::gradesBadge),
    int(StudentCardPart::contactBadge),      int(StudentCardPart::markPresent),
    int(StudentCardPart::markAbsent),        int(StudentCardPart::markLate),
};
}  // namespace

StudentCardListView::StudentCardListView(StudentCardListModel *model, QWidget *parent)
    : PartedListView(student_card_layout::cardHeight + student_card_layout::cardGap, parent),
      model_(model),
      delegate_(new StudentCardDelegate(this)) {
  setObjectName(QStringLiteral("studentCards"));
  setItemDelegate(delegate_);
  setRowsModel(model_);
  connect(this, &PartedListView::partPressed, this, [this](int row, int part) {
    emit partClicked(model_->listed(row).position, static_cast<StudentCardPart>(part));
  });
}

QRect StudentCardListView::partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const {
  return StudentCardDelegate::partRects(option, index)[part];
}

QList<int> StudentCardListView::pressableParts(int) const { return kPressableParts; }

QString StudentCardListView::partToolTip(int, int part) const {
  if (part == int(StudentCardPart::parentReportButton)) return QStringLiteral(u"تقرير ولي الأمر PDF / واتساب");
  if (part == int(StudentCardPart::editStudentButton)) return QStringLiteral(u"تعديل بيانات الطالب");
  return {};
}

#include "moc_student_card_list_view.cpp"
