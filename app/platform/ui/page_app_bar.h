// The bar along the top of a pushed screen: a back button that closes the screen, its title
// and its actions at the far end. Every full page of the app opens with one.
#pragma once
#include <QWidget>

class QHBoxLayout;
class QToolButton;

class PageAppBar : public QWidget {
  Q_OBJECT
 public:
  explicit PageAppBar(const QString &title, QWidget *parent = nullptr);
  // A tool button with a text icon and a tooltip; the caller connects it.
  QToolButton *addAction(const QString &icon, const QString &tooltip, const QString &objectName);
  // The bar's row, for a page that puts widgets of its own at the end.
  QHBoxLayout *row() const { return row_; }

 private:
  QHBoxLayout *row_ = nullptr;
};
