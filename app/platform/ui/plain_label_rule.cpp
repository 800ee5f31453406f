#include "platform/ui/plain_label_rule.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "platform/ui/app_wide_filter.h"

namespace {
class PlainLabelFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    // A widget is polished once, before it is first laid out or shown: the format set here holds
    // for every text the label is given later.
    if (event->type() == QEvent::Polish) {
      if (auto *label = qobject_cast<QLabel *>(watched); label && label->textFormat() == Qt::AutoText)
        label->setTextFormat(Qt::PlainText);
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

namespace plain_label_rule {
void install(QApplication &app) { installAppWideFilterOnce<PlainLabelFilter>(app); }
}  // namespace plain_label_rule
