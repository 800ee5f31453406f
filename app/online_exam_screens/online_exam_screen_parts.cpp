/*
 * Builds the plain Qt pieces that online exam screens are assembled from, and styles them through
 * shared text and style roles instead of fixed colours. Helpers that create a container hand back
 * the outer widget and, beside it or through an out parameter, the column that callers fill with
 * rows.
 */
#include "online_exam_screens/online_exam_screen_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "online_exams/online_exam_run.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace online_exam_parts {

Sheet sheet(const QString &icon, const QString &title, const QString &subtitle) {
  auto *frame = new SheetFrame(title, icon);
  frame->setMinimumWidth(520);
  if (!subtitle.isEmpty()) frame->setSubtitle(subtitle);
  return {frame, frame->column()};
}

QLabel *label(const QString &text, QWidget *parent, bool wrap) {
  auto *l = new QLabel(text, parent);
  l->setWordWrap(wrap);
  return l;
}

QLabel *label(const QString &text, QWidget *parent, TextRole role, bool wrap) {
  auto *l = new QLabel(text, parent);
  l->setWordWrap(wrap);
  setTextRole(l, role);
  return l;
}

QLabel *caption(const QString &text, QWidget *parent) { return captionLabel(text, parent, true); }

// The column pointer must not be null: it receives a layout that belongs to the returned frame and
// goes with it.
QWidget *card(QWidget *parent, QVBoxLayout **column) {
  auto *frame = new QWidget(parent);
  setStyleRole(frame, StyleRole::card);
  frame->setAttribute(Qt::WA_StyledBackground);
  *column = new QVBoxLayout(frame);
  (*column)->setContentsMargins(12, 10, 12, 10);
  return frame;
}

QPushButton *button(const QString &text, QWidget *parent, const QString &objectName, bool filled) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(objectName);
  if (!filled) setStyleRole(b, StyleRole::text);
  return b;
}

void clearRows(QVBoxLayout *column) { clearLayout(column); }

QScrollArea *scrollColumn(QWidget *parent, QVBoxLayout **column) {
  auto *scroll = new QScrollArea(parent);
  // The host takes the viewport's width, and with the horizontal bar off, content that cannot
  // shrink to it is cut off, so long text has to wrap.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *host = new QWidget(scroll);
  *column = new QVBoxLayout(host);
  (*column)->setAlignment(Qt::AlignTop);
  // Qt needs the host's layout in place before setWidget(); a layout added later leaves the
  // content invisible.
  scroll->setWidget(host);
  return scroll;
}

QScrollArea *tabColumn(QWidget *parent, const QString &objectName, QVBoxLayout **column) {
  QScrollArea *scroll = scrollColumn(parent, column);
  scroll->setObjectName(objectName);
  (*column)->setContentsMargins(14, 14, 14, 20);
  (*column)->setSpacing(12);
  return scroll;
}

void leftToRight(QWidget *widget) { widget->setLayoutDirection(Qt::LeftToRight); }

void examTextDirection(QLabel *label) {
  // The direction is worked out once from the current text, so call this after setText() and again
  // when the text changes.
  label->setLayoutDirection(online_exam_run::isMostlyArabic(label->text()) ? Qt::RightToLeft : Qt::LeftToRight);
  // Leading alignment follows the direction.
  label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
}

}  // namespace online_exam_parts
