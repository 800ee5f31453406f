// One centre schedule entry as a card: centre and grade, the status in a pill of its colour,
// days and time, the note, and edit and delete buttons.
#pragma once
#include "platform/core/json.h"
#include "platform/ui/card_frame.h"

class TeacherScheduleCard : public CardFrame {
  Q_OBJECT
 public:
  explicit TeacherScheduleCard(const Json &entry, QWidget *parent = nullptr);

 signals:
  void editRequested();
  void removeRequested();
};
