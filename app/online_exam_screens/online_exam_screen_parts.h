// Small pieces the online-exam screens share: the sheet frame, text rows.
#pragma once
#include <QString>

enum class TextRole;
class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace online_exam_parts {
// A sheet's content: header (icon, title, optional grey subtitle), then rows in body.
struct Sheet {
  QWidget *content = nullptr;
  QVBoxLayout *body = nullptr;
};
Sheet sheet(const QString &icon, const QString &title, const QString &subtitle = {});
QLabel *label(const QString &text, QWidget *parent, bool wrap = true);
// A label in one of the kit's text roles.
QLabel *label(const QString &text, QWidget *parent, TextRole role, bool wrap = true);
// The kit's wrapping caption, under the short name these screens use.
QLabel *caption(const QString &text, QWidget *parent);
// A card frame with its own column.
QWidget *card(QWidget *parent, QVBoxLayout **column);
QPushButton *button(const QString &text, QWidget *parent, const QString &objectName, bool filled = true);
// Deletes every row of a column that is rebuilt from its screen's state.
void clearRows(QVBoxLayout *column);
// A frameless vertical scroll area whose content is a top-aligned column.
QScrollArea *scrollColumn(QWidget *parent, QVBoxLayout **column);
// A results tab: a scroll column with the tabs' margins and spacing, named for its tests.
QScrollArea *tabColumn(QWidget *parent, const QString &objectName, QVBoxLayout **column);
// Latin text that reads left to right inside the right-to-left screens.
void leftToRight(QWidget *widget);
// A question's text laid out right to left when it is mostly Arabic, else left to right, each
// starting at its own side.
void examTextDirection(QLabel *label);
}  // namespace online_exam_parts
