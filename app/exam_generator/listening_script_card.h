// The teacher's listening script, shown in place of the A4 preview while the preview's
// "listening script" mode is on: the script the teacher reads aloud, selectable, and an edit
// button when the page offers a listening editor.
#pragma once
#include <QPointer>
#include <QScrollArea>
#include <functional>

class AiExamGeneratorPageState;
class QLabel;

class ListeningScriptCard : public QScrollArea {
  Q_OBJECT

 public:
  // onEdit: opens the listening editor; without it the card shows no edit button.
  ListeningScriptCard(AiExamGeneratorPageState &page, const std::function<void()> &onEdit = {},
                      QWidget *parent = nullptr);

  QString scriptText() const;

 private:
  void refresh();

  QPointer<AiExamGeneratorPageState> page_;
  QLabel *script_;
};
