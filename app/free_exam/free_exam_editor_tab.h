// The builder's editor tab: the header card, the block cards in project order (dragged by their
// number badge to a new place) and the action bar that adds blocks.
#pragma once
#include <QWidget>

class FreeExamBuilderPage;
class QVBoxLayout;

class FreeExamEditorTab : public QWidget {
 public:
  FreeExamEditorTab(FreeExamBuilderPage &page, QWidget *parent = nullptr);

  // The slot a card dropped at a point of the list goes to, counting the list without it.
  int dropIndexAt(int y, int draggedIndex) const;

 protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  void rebuild();
  QWidget *headerCard();
  QWidget *actionBar();

  FreeExamBuilderPage &page_;
  QWidget *list_;
  QVBoxLayout *listLayout_;
  QWidget *headerCard_ = nullptr;
};
