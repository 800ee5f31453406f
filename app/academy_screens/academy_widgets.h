// The small pieces the builder and the portal share: a section card with its icon and titles in
// the app's accent, a switch row, a one-line field with its label, a pill and a figure box.
#pragma once
#include <QColor>
#include <QString>
#include <functional>

class CardFrame;
class GradientCard;
class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace academy_ui {
struct Section {
  CardFrame *card = nullptr;
  QVBoxLayout *column = nullptr;
};
Section sectionCard(const QString &title, const QString &subtitle, const QString &icon, const QColor &accent,
                    QWidget *parent);
// A switch with its title and a small line under it; a divider follows unless last.
QCheckBox *featureToggle(QVBoxLayout *into, const QString &title, const QString &subtitle, bool on,
                         const QColor &accent, const std::function<void(bool)> &changed, bool last = false);
// A labelled one-line field; ltr keeps it left to right (links, slugs, codes).
QLineEdit *labelledField(QVBoxLayout *into, const QString &label, const QString &hint, const QString &text, bool ltr,
                         const std::function<void(const QString &)> &edited);
// A capsule label in the colour on a faint tint of it.
QLabel *pill(const QString &text, const QColor &color, QWidget *parent);
// A figure box: the label above, the value below in the colour.
QWidget *kpiBox(const QString &label, const QString &value, const QColor &color, QWidget *parent);
// The teacher's colour as text or a line on the theme's surface in the mode in use (the kit's
// rule: a dark colour is lightened in the dark theme, so it stays readable).
QColor readableAccent(const QColor &color);
// A red (or amber) message box.
QLabel *messageBox(const QString &text, bool warning, QWidget *parent);
// A header on the teacher's colour, fading across to a lighter tone of it, its texts in white.
GradientCard *colorHeader(const QColor &fill, QWidget *parent, int radius = 14);
}  // namespace academy_ui
