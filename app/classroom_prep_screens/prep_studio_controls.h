// The studio's pills and the two rows every tab shares: the print theme pills and the
// typography row (family and size), each calling the page's operations.
#pragma once
#include <QColor>
#include <QString>
#include <functional>

#include "platform/core/theme_accents.h"

class ClassroomPrepStudioPage;
class QPushButton;
class QWidget;

namespace prep_controls {

// The studio's pill accents, named from the theme's accent table.
inline const QColor kNavy{ThemeAccents::navy};
inline const QColor kIndigo{ThemeAccents::brightIndigo};
inline const QColor kTeal{ThemeAccents::deepTeal};
inline const QColor kGrey{ThemeAccents::graphite};

// An outlined pill with a short bold label; filled with its accent while active.
QPushButton *pill(const QString &label, bool active, const QColor &accent, std::function<void()> onTap,
                  const QString &icon = {}, QWidget *parent = nullptr);
// A horizontally scrolling row for pills.
QWidget *pillRow(const QList<QWidget *> &items, QWidget *parent = nullptr);
QList<QWidget *> printThemePills(ClassroomPrepStudioPage &page);
QWidget *typographyRow(ClassroomPrepStudioPage &page);

}  // namespace prep_controls
