// The content of a bottom sheet: a header row (an optional icon, the bold title, an optional
// button at the end), an optional quiet line under it, then the sheet's own rows. A tall sheet
// adds a scrolling body under a divider and asks for a share of the window's height. The title
// and icon take their looks from the theme's style sheet ("sheetTitle", "sheetIcon"); an icon that
// names one of the kit's drawings (icons.h) is drawn in the primary colour, any other is a glyph.
#pragma once
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class SheetFrame : public QWidget {
 public:
  // An empty title leaves the header out (a sheet that opens with its own rows).
  explicit SheetFrame(const QString &title, const QString &icon = {}, QWidget *parent = nullptr);

  // The frame's column: the header first, then what the sheet adds.
  QVBoxLayout *column() const { return column_; }
  QLabel *titleLabel() const { return title_; }
  // A widget at the header's start, before the icon and the title (a person's picture).
  void addLeadingWidget(QWidget *widget);
  // A quiet line under the header.
  QLabel *setSubtitle(const QString &text);
  // A default button at the header's end.
  QPushButton *addHeaderButton(const QString &text, const QString &objectName);
  // A "✕" at the header's end that closes the sheet without a value.
  QPushButton *addCloseButton();
  // A divider and a frameless scrolling column that takes the rest of the sheet; its rows go in
  // the column given back.
  QVBoxLayout *addScrollingBody();
  // Of the window the sheet opens over (host is any widget on it): a tall sheet's height.
  void setHeightShare(QWidget *host, double share);

  QSize sizeHint() const override;
  int heightForWidth(int width) const override;

 private:
  QHBoxLayout *header();

  QVBoxLayout *column_;
  QHBoxLayout *header_ = nullptr;
  QLabel *title_ = nullptr;
  int wantedHeight_ = 0;
};
