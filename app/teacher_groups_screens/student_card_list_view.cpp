/*
 * Connects the general parted list to student cards: it supplies each part's rectangle, the list
 * of pressable parts and their spoken names, and turns a press into a signal. The base class deals
 * in rows and integer parts; this class casts the part to StudentCardPart and swaps the row for
 * the student's stored position. Rectangles come from the delegate, so hits follow what is
 * painted.
 */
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

// Each row is 144 + 10 = 154 pixels high; cardRect() takes the gap off again.
StudentCardListView::StudentCardListView(StudentCardListModel *model, QWidget *parent)
    : PartedListView(student_card_layout::cardHeight + student_card_layout::cardGap, parent),
      model_(model),
      delegate_(new StudentCardDelegate(this)) {
  setObjectName(QStringLiteral("studentCards"));
  // The view does not take ownership of a delegate set on it; this one is deleted with the view
  // because the view is its parent.
  setItemDelegate(delegate_);
  setRowsModel(model_);
  // The row is translated at the moment of the press, while it still matches the model. With
  // positions 0, 3 and 7 listed, a press on row 1 emits 3.
  connect(this, &PartedListView::partPressed, this, [this](int row, int part) {
    emit partClicked(model_->listed(row).position, static_cast<StudentCardPart>(part));
  });
}

QRect StudentCardListView::partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const {
  // The part is used directly as an index, so it must be a StudentCardPart value from 0 to 10.
  return StudentCardDelegate::partRects(option, index)[part];
}

// The same for every row: the contact badge can be pressed without a number too. The three parts
// missing from the list are those partAt() skips, and the two should stay in step.
QList<int> StudentCardListView::pressableParts(int) const { return kPressableParts; }

QString StudentCardListView::partToolTip(int, int part) const {
  if (part == int(StudentCardPart::parentReportButton)) return QStringLiteral(u"تقرير ولي الأمر PDF / واتساب");
  if (part == int(StudentCardPart::editStudentButton)) return QStringLiteral(u"تعديل بيانات الطالب");
  return {};
}

// Each button named with what it does and for whom, as a reader hears it away from the card.
QString StudentCardListView::partAccessibleName(int row, int part) const {
  const QModelIndex index = model_->index(row, 0);
  // The display name is the shortened one, so a huge stored name does not end up in the spoken
  // text.
  const QString name = index.data(Qt::DisplayRole).toString();
  const auto about = [&](const QString &what) { return what + QStringLiteral(u": ") + name; };
  switch (static_cast<StudentCardPart>(part)) {
    case StudentCardPart::bonusChip:
      return about(QStringLiteral(u"نقطة إضافية ") + index.data(StudentCardListModel::bonusRole).toString());
    case StudentCardPart::parentReportButton:
      return about(QStringLiteral(u"تقرير ولي الأمر"));
    case StudentCardPart::editStudentButton:
      return about(QStringLiteral(u"تعديل بيانات الطالب"));
    case StudentCardPart::gradesBadge:
      return about(QStringLiteral(u"الدرجات، ") + index.data(StudentCardListModel::gradesRole).toString());
    case StudentCardPart::contactBadge:
      return about(QStringLiteral(u"التواصل، ") + index.data(StudentCardListModel::contactRole).toString());
    case StudentCardPart::markPresent:
      return about(QStringLiteral(u"تسجيل حاضر"));
    case StudentCardPart::markAbsent:
      return about(QStringLiteral(u"تسجيل غائب"));
    case StudentCardPart::markLate:
      return about(QStringLiteral(u"تسجيل متأخر"));
    default:
      // Reached by the number, the name and the attendance badge, for which the tooltip is empty.
      return partToolTip(row, part);
  }
}

#include "moc_student_card_list_view.cpp"
