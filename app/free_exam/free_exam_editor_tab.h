// The builder's editor tab: the header card, the block cards in project order (dragged by their
// number badge to a new place) and the action bar that adds blocks.
//
// A change of the project rebuilds only what it changed: the cards before and after the changed
// stretch stay (moved to their new places), and the header card is remade only when what it
// shows changed, so an action on a long exam costs the cards it touched, not the whole list.
#pragma once
#include <QList>
#include <QWidget>
#include <optional>

#include "free_exam/free_exam_types.h"

class FreeExamBuilderPage;
class FreeExamBlockCard;
class QVBoxLayout;

class FreeExamEditorTab : public QWidget {
 public:
  FreeExamEditorTab(FreeExamBuilderPage &page, QWidget *parent = nullptr);

  // Cards made since the tab was built (kept cards are not counted again).
  int cardsMade() const { return cardsMade_; }

 private:
  // What the header card shows; it is remade when this changes.
  struct HeaderShown {
    QString examTitle, gradeTitle, unitTitle, teacherName;
    std::optional<QString> logoBase64;
    FreeExamColorTheme colorTheme;
    bool operator==(const HeaderShown &) const = default;
  };
  static HeaderShown headerShownOf(const FreeExamBuilderPage &page);

  void rebuild();  // everything anew (a theme switch: the cards pick their colours when made)
  void update();   // what the project's change touched
  void updateCards();
  QWidget *headerCard();
  QWidget *actionBar();
  static QString numberText(FreeQuestionType type, int questionNumber);

  FreeExamBuilderPage &page_;
  QWidget *list_;
  QVBoxLayout *listLayout_;
  QWidget *headerCard_ = nullptr;
  std::optional<HeaderShown> headerShown_;
  QWidget *emptyPage_ = nullptr;
  QList<FreeExamBlockCard *> cards_;  // in project order
  int cardsMade_ = 0;
};
