#include "platform/ui/combo_box_text.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include "platform/ui/app_wide_filter.h"
#include "platform/ui/tooltip_text.h"

namespace {

bool showsAsEntry(const QComboBox *box, const QString &text) {
  return !box->isEditable() && !text.isEmpty() && text == box->currentText();
}

// The room the entry has: the box's field (as its style lays it out) less the icon before it.
int entryRoom(const QComboBox *box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = false;
  option.currentText = box->currentText();
  const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  int room = field.width();
  if (!box->itemIcon(box->currentIndex()).isNull()) room -= box->iconSize().width() + 4;
  return std::max(0, room);
}

class CutEntryTips final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto *box = qobject_cast<QComboBox *>(watched);
    if (!box || !box->toolTip().isEmpty() || !combo_box_text::isCut(box)) return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tooltipText(box->currentText()), box);
    return true;
  }
};

}  // namespace

namespace combo_box_text {

QString fitted(const QWidget *widget, const QString &text, const QFontMetrics &metrics, int width) {
  const auto *box = qobject_cast<const QComboBox *>(widget);
  if (!box || !showsAsEntry(box, text)) return text;
  return metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

bool isCut(const QComboBox *box) {
  const QString entry = box->currentText();
  return showsAsEntry(box, entry) && fitted(box, entry, box->fontMetrics(), entryRoom(box)) != entry;
}

void install(QApplication &app) { installAppWideFilterOnce<CutEntryTips>(app); }

}  // namespace combo_box_text
