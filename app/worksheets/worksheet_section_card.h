// A card of a worksheet editor: an icon and a title in the screen's accent colour, an optional
// control at the end of the title row, and the card's content below.
#pragma once
#include <QColor>
#include <QFrame>

class QLabel;
class QVBoxLayout;

class WorksheetSectionCard : public QFrame {
 public:
  WorksheetSectionCard(const QString &icon, const QString &title, const QColor &accent, QWidget *trailing = nullptr,
                       QWidget *parent = nullptr);
  QVBoxLayout *content() const { return content_; }
  void setTitle(const QString &title);

 private:
  QLabel *title_;
  QVBoxLayout *content_;
};
