// Small pieces the practice screens share: a text label laid out by the practice direction
// rule, a tag chip in an accent, and a tinted box around a group of rows.
#pragma once
#include <QColor>
#include <QString>

class CardFrame;
class QLabel;
class QWidget;

namespace practice_widgets {
// Arabic text right-aligned with its English phrases isolated; other text left to right.
QLabel *directedLabel(const QString &text, QWidget *parent, bool selectable = false, bool forceArabic = false);
QLabel *tag(const QString &text, const QColor &color, QWidget *parent);
CardFrame *tintedBox(const QColor &color, QWidget *parent);
}  // namespace practice_widgets
