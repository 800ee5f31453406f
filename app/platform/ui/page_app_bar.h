// The bar along the top of a screen: a back button that closes a pushed screen, its title with
// an optional second line, and its actions at the far end. Every full page of the app opens
// with one; a screen that is a tab of the shell has none of the back button. The bar is painted
// in the theme's bar colour, or in a colour the user chose for what the screen makes (a sheet's
// accent); its text and icons are white on either.
#pragma once
#include <QColor>
#include <QLabel>
#include <QWidget>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// A pill on the bar beside its actions (a countdown, a count), in white on a faint white fill,
// or on the theme's danger colour while it warns.
class PageBarBadge : public QLabel {
 public:
  explicit PageBarBadge(QWidget *parent = nullptr);
  void setAlert(bool alert);
  bool isAlert() const;
};

class PageAppBar : public QWidget {
  Q_OBJECT
 public:
  enum class Back { button, none };

  explicit PageAppBar(const QString &title, QWidget *parent = nullptr, Back back = Back::button);
  // A tool button with a text icon and a tooltip; the caller connects it.
  QToolButton *addAction(const QString &icon, const QString &tooltip, const QString &objectName);
  // The same with one of the kit's drawn icons (platform/ui/icons), in white.
  QToolButton *addIconAction(const QString &iconName, const QString &tooltip, const QString &objectName);
  // A badge at the end of the row, before the actions added after it; hidden until shown.
  PageBarBadge *addBadge(const QString &objectName);
  // The bar's row, for a page that puts widgets of its own at the end.
  QHBoxLayout *row() const { return row_; }
  QLabel *title() const { return title_; }
  // A quieter second line under the title (made on the first call; the text is set each call).
  QLabel *setSubtitle(const QString &text);
  // The second line as a label of the caller's own (one that cuts a long line), in the same look.
  void setSubtitleLabel(QLabel *label);
  // The bar in a colour of its own; an invalid colour gives it back the theme's.
  void setFill(const QColor &fill);
  QColor fill() const { return fill_; }

 private:
  QHBoxLayout *row_ = nullptr;
  QVBoxLayout *titles_ = nullptr;
  QLabel *title_ = nullptr;
  QLabel *subtitle_ = nullptr;
  QColor fill_;
};
