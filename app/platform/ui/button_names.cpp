#include "platform/ui/button_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

#include "platform/ui/app_wide_filter.h"

namespace {

// Set on a button whose name came from its tooltip: only such a name follows the tooltip.
constexpr const char *kNamedByTip = "tarnaveloNamedByTooltip";

void nameByTooltip(QAbstractButton *button) {
  const bool ours = button->property(kNamedByTip).toBool();
  if (!ours && !button->accessibleName().isEmpty()) return;
  const QString tip = button->text().trimmed().isEmpty() ? button->toolTip() : QString();
  if (tip.isEmpty() && !ours) return;
  button->setProperty(kNamedByTip, !tip.isEmpty());
  if (button->accessibleName() != tip) button->setAccessibleName(tip);
}

class ButtonNamer final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTipChange || type == QEvent::Polish || type == QEvent::Show) {
      if (auto *button = qobject_cast<QAbstractButton *>(watched)) nameByTooltip(button);
    }
    return false;
  }
};

}  // namespace

namespace button_names {

void install(QApplication &app) { installAppWideFilterOnce<ButtonNamer>(app); }

}  // namespace button_names
