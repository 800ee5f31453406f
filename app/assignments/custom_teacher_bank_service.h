// The teacher's private question bank, kept on this device only under one preference key
// ("custom_teacher_question_bank_v1", the JSON text of the list, newest first). A stored bank
// that cannot be read as a whole reads as empty and is kept aside, never overwritten.
#pragma once
#include <QCoroTask>
#include <QList>

#include "assignments/custom_teacher_question.h"

struct StoredBank {
  QList<CustomTeacherQuestion> questions;
  bool keptAside = false;  // the stored text could not be read and now lives aside
  QString keptAsideNotice() const;
};

class CustomTeacherBankService {
 public:
  static const QString storageKey;  // "custom_teacher_question_bank_v1"

  static QCoro::Task<QList<CustomTeacherQuestion>> loadQuestions();
  static StoredBank readBank();
  // Replaces the stored bank whole (an unreadable stored text goes aside first).
  static QCoro::Task<> saveQuestions(QList<CustomTeacherQuestion> questions);
  // The questions the AI read from the text, in its order; nothing stored. Empty when the AI
  // gave nothing usable.
  static QCoro::Task<QList<CustomTeacherQuestion>> extractFromTextWithAi(QString text);
};
