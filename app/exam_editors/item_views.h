// The small pieces the editor cards draw their items with: English text lines, number badges,
// framed boxes, option chips with the right answers marked, and answer lines.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "platform/core/json.h"
#include "platform/ui/text_role.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace exam_editors {

struct MarkColors;

// English text, left to right, wrapping, selectable, in a text role; written in an accent (lifted
// to read in the dark mode) when one is given.
QLabel *englishText(const QString &text, QWidget *parent, TextRole role = TextRole::body,
                    const QColor &color = QColor());
// A small filled circle holding a number.
QLabel *numberBadge(int number, const QColor &accent, QWidget *parent, bool filled = false);
// A rounded box with a tinted fill and a border, its content laid out in the returned column.
QFrame *itemBox(const QColor &fill, const QColor &border, QWidget *parent, QVBoxLayout **column);
// One chip per option ("a) ...", "b) ..."), wrapping; options in `marked` wear the mark colours.
// With onTap, each chip is a button that reports its option.
QWidget *optionChips(const QStringList &options, const QList<int> &marked, const MarkColors &mark,
                     const std::function<void(int)> &onTap, QWidget *parent);
// The option texts of an item.
QStringList optionTexts(const Json &item);

}  // namespace exam_editors
