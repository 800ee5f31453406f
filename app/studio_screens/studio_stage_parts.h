// The small pieces both stage bodies of the studio share: the track toggle's pill, the square
// step button, the tonal action tile, the progress row and the lesson box.
#pragma once
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QPushButton;
class QToolButton;
class QWidget;

namespace studio_stage {
QPushButton *trackTogglePill(const QColor &accent, const QString &icon, const QString &label, bool selected,
                             std::function<void()> tap, QWidget *parent);
// 32 x 32; disabled it ignores taps and shows dimmed, highlighted it is filled.
QToolButton *lessonStepperButton(bool enabled, const QString &icon, const QString &tooltip, bool highlight,
                                 std::function<void()> tap, QWidget *parent);
QPushButton *tonalLessonButton(const QColor &accent, const QString &icon, const QString &label,
                               std::function<void()> tap, QWidget *parent);
QWidget *progressRow(const QString &text, double fraction, const QColor &accent, QWidget *parent);

struct LessonBox {
  QString firstLine;
  std::optional<QString> secondLine;
  std::optional<QString> objective;
  bool hasPrevious = false;
  bool hasNext = false;
  QString previousTooltip;
  QString nextTooltip;
  std::function<void()> onPrevious;
  std::function<void()> onNext;
  std::function<void()> onCaption;
};
QWidget *lessonBox(const LessonBox &box, const QColor &accent, QWidget *parent);
}  // namespace studio_stage
