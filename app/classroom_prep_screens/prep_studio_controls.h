// The studio's pills and the two rows every tab shares: the print theme pills and the
// typography row (family and size), each calling the page's operations.
#pragma once
#include <QColor>
#include <QString>
#include <functional>

class ClassroomPrepStudioPage;
class QPushButton;
class QWidget;

namespace prep_controls {

inline const QColor kNavy{0x0B, 0x2C, 0x59};
inline const QColor kIndigo{0x4F, 0x46, 0xE5};
inline const QColor kTeal{0x0F, 0x76, 0x6E};
inline const QColor kGrey{0x42, 0x42, 0x42};

// An outlined pill with a short bold label; filled with its accent while active.
QPushButton *pill(const QString &label, bool active, const QColor &accent, std::function<void()> onTap,
                  const QString &icon = {}, QWidget *parent = nullptr);
// A horizontally scrolling row for pills.
QWidget *pillRow(const QList<QWidget *> &items, QWidget *parent = nullptr);
QList<QWidget *> printThemePills(ClassroomPrepStudioPage &page);
QWidget *typographyRow(ClassroomPrepStudioPage &page);

}  // namespace prep_controls
