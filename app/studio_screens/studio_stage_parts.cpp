#include "studio_screens/studio_stage_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/progress_accent.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace studio_stage {

namespace {
template <typename Button>
void onTap(Button *button, std::function<void()> tap) {
  button->setCursor(Qt::PointingHandCursor);
  QObject::connect(button, &QAbstractButton::clicked, button, [tap = std::move(tap)] {
    if (tap) tap();
  });
}
}  // namespace

QPushButton *trackTogglePill(const QColor &accent, const QString &icon, const QString &label, bool selected,
                             std::function<void()> tap, QWidget *parent) {
  auto *pill = new QPushButton(label, parent);
  pill->setCheckable(true);
  pill->setChecked(selected);
  pill->setMinimumHeight(38);
  applyAccentLook(pill, accent, selected ? AccentLook::filled : AccentLook::outlined, icon, 19);
  onTap(pill, std::move(tap));
  return pill;
}

QToolButton *lessonStepperButton(bool enabled, const QString &icon, const QString &tooltip, bool highlight,
                                 std::function<void()> tap, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setFixedSize(32, 32);
  button->setToolTip(tooltip);
  button->setEnabled(enabled);
  applyAccentLook(button, QColor(), AccentLook::neutral, icon, 8);
  onTap(button, std::move(tap));
  button->setProperty("highlight", highlight);
  return button;
}

QPushButton *tonalLessonButton(const QColor &accent, const QString &icon, const QString &label,
                               std::function<void()> tap, QWidget *parent) {
  auto *tile = new QPushButton(label, parent);
  tile->setMinimumHeight(44);
  tile->setToolTip(label);
  applyAccentLook(tile, accent, AccentLook::tinted, icon, 10);
  onTap(tile, std::move(tap));
  return tile;
}

QWidget *progressRow(const QString &text, double fraction, const QColor &accent, QWidget *parent) {
  auto *row = new QWidget(parent);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *bar = new QProgressBar(row);
  bar->setRange(0, 1000);
  bar->setValue(int(std::clamp(fraction, 0.0, 1.0) * 1000));
  bar->setFixedHeight(6);
  setProgressAccent(bar, accent);
  layout->addWidget(bar, 1);
  auto *label = captionLabel(bidi::rightToLeftLine(text), row, false, CaptionRole::small);
  label->setObjectName(QStringLiteral("studioProgressText"));
  layout->addWidget(label);
  return row;
}

QWidget *lessonBox(const LessonBox &box, const QColor &accent, QWidget *parent) {
  auto *frame = new CardFrame(parent, 12);
  frame->setFill(CardFrame::fixed(accent, 0.08));
  frame->setBorder(CardFrame::fixed(accent, 0.35));
  auto *row = new QHBoxLayout(frame);
  row->setContentsMargins(10, 8, 10, 8);
  // Back stands at the reading start and points outward to it, next at the end points to the end.
  const QString backMark = chevronIconName(Heading::back, frame->layoutDirection());
  const QString nextMark = chevronIconName(Heading::forward, frame->layoutDirection());
  auto *previous = lessonStepperButton(box.hasPrevious, backMark, box.previousTooltip, false, box.onPrevious, frame);
  previous->setObjectName(QStringLiteral("studioPreviousLesson"));
  row->addWidget(previous);
  auto *caption = new QPushButton(frame);
  caption->setObjectName(QStringLiteral("studioLessonCaption"));
  caption->setCursor(Qt::PointingHandCursor);
  applyAccentLook(caption, accent, AccentLook::neutral, {}, 10);
  auto *captionColumn = new QVBoxLayout(caption);
  captionColumn->setContentsMargins(6, 2, 6, 2);
  auto *first = textLabel(box.firstLine, TextRole::label, caption);
  first->setObjectName(QStringLiteral("studioLessonFirstLine"));
  first->setAlignment(Qt::AlignCenter);
  first->setAttribute(Qt::WA_TransparentForMouseEvents);
  captionColumn->addWidget(first);
  if (box.secondLine) {
    auto *second = captionLabel(*box.secondLine, caption);
    second->setObjectName(QStringLiteral("studioLessonSecondLine"));
    second->setAlignment(Qt::AlignCenter);
    second->setAttribute(Qt::WA_TransparentForMouseEvents);
    captionColumn->addWidget(second);
  }
  caption->setMinimumHeight(box.secondLine ? 52 : 34);
  QObject::connect(caption, &QPushButton::clicked, caption, [tap = box.onCaption] {
    if (tap) tap();
  });
  row->addWidget(caption, 1);
  auto *next = lessonStepperButton(box.hasNext, nextMark, box.nextTooltip, true, box.onNext, frame);
  next->setObjectName(QStringLiteral("studioNextLesson"));
  if (box.hasNext) applyAccentLook(next, accent, AccentLook::filled, nextMark, 8);
  row->addWidget(next);
  if (!box.objective) return frame;
  auto *holder = new QWidget(parent);
  auto *column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(frame);
  auto *goal = captionLabel(*box.objective, holder, true);
  goal->setObjectName(QStringLiteral("studioLessonObjective"));
  goal->setMaximumHeight(goal->fontMetrics().lineSpacing() * 2 + 4);
  column->addWidget(goal);
  return holder;
}

}  // namespace studio_stage
