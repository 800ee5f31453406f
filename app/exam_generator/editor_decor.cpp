#include "exam_generator/editor_decor.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>

#include "platform/ui/transparent_scroll.h"
#include "platform/ui/style_role.h"

namespace exam_generator {

QFrame *thinDivider(QWidget *parent) {
  auto *line = new QFrame(parent);
  line->setFixedHeight(1);
  setStyleRole(line, StyleRole::divider);
  return line;
}

QLabel *greyNote(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  setStyleRole(label, StyleRole::secondaryText);
  label->setWordWrap(true);
  return label;
}

QScrollArea *clearScrollArea(QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  makeScrollTransparent(scroll);
  return scroll;
}

}  // namespace exam_generator
