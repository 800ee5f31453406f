// The reader's page pill, over the bottom of the page: "صفحة n من m", the number of the page's
// highlights when it has any, and a tap that opens the page jump.
#pragma once
#include <QPushButton>

class QLabel;
class StatusChip;

class ReaderPagePill : public QPushButton {
  Q_OBJECT
 public:
  explicit ReaderPagePill(QWidget *parent = nullptr);

  void setPage(int page, int pageCount, int highlights);
  QString pageText() const;
  // Centred, 16 pixels above the bottom of the given area.
  void placeOver(const QRect &area);
  // The height it takes at the bottom of that area, its margin included.
  int roomBelow() const;

 private:
  QLabel *page_ = nullptr;
  StatusChip *marks_ = nullptr;
};
