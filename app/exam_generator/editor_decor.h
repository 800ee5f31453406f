// Small widgets the generator's editors share: a one-pixel divider, a grey note and a scroll
// area that lets the surface behind it show through.
#pragma once
#include <QString>

class QFrame;
class QLabel;
class QScrollArea;
class QWidget;

namespace exam_generator {
QFrame *thinDivider(QWidget *parent);
QLabel *greyNote(const QString &text, QWidget *parent);
QScrollArea *clearScrollArea(QWidget *parent);
}  // namespace exam_generator
