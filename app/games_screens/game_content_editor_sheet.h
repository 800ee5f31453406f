// The teacher's review of the content the games will use: the questions, words, true/false
// statements and fill-in sentences of the loaded bundle, each deletable, the first three
// editable, all four addable. "حفظ التعديلات" hands the edited bundle back; any other way of
// closing drops the changes. Nothing is stored.
#pragma once

#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "games/game_content_bundle.h"

class QTabBar;
class QVBoxLayout;

class GameContentEditorSheet : public QWidget {
  Q_OBJECT
 public:
  // The edited bundle, or none when the sheet was closed without saving.
  static QCoro::Task<std::optional<GameContentBundle>> open(QWidget *context, GameContentBundle bundle);

  explicit GameContentEditorSheet(GameContentBundle bundle, QWidget *parent = nullptr);
  GameContentBundle editedBundle() const;
  int activeTab() const;
  void setActiveTab(int tab);
  // The item at the position of the active tab's list removed.
  void removeItem(int position);

 private:
  QCoro::Task<> editMcq(std::optional<int> position);
  QCoro::Task<> editVocab(std::optional<int> position);
  QCoro::Task<> editTrueFalse(std::optional<int> position);
  QCoro::Task<> addBlank();
  void addItemForActiveTab();
  void rebuildList();
  void updateTabLabels();

  GameContentBundle bundle_;
  QList<GameQuestionItem> mcqs_;
  QList<GameVocabItem> vocab_;
  QList<GameTrueFalseItem> tf_;
  QList<GameFillBlankItem> blanks_;
  QTabBar *tabs_ = nullptr;
  QVBoxLayout *list_ = nullptr;
};
