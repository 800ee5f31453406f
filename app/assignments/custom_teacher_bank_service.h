// The teacher's private question bank, kept on this device only under one preference key per
// account ("custom_teacher_question_bank_v1", the JSON text of the list, newest first). What
// cannot be read of a stored bank is kept aside with its text, never overwritten; the questions
// that can be read stay.
#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QList>

#include "assignments/custom_teacher_question.h"
#include "services/ai_answer_bounds.h"

struct StoredBank {
  QList<CustomTeacherQuestion> questions;
  bool keptAside = false;  // the stored text, or part of it, could not be read and now lives aside
  QString keptAsideNotice() const;
  static QString noticeText();
};

// What one extraction gave: the questions read (none when nothing usable came), or why none.
using BankExtraction = AiReading<QList<CustomTeacherQuestion>>;

class CustomTeacherBankService {
 public:
  static const QString storageKey;  // "custom_teacher_question_bank_v1"
  // The most questions the bank keeps: a question or an extraction past it is refused with the
  // reason, so the bank stays one a device reads and shows at once.
  static constexpr qsizetype mostQuestions = 1000;
  // Empty when `adding` more questions fit beside the `stored` ones; otherwise the sentence.
  static QString fullRefusal(qsizetype stored, qsizetype adding);

  static QCoro::Task<QList<CustomTeacherQuestion>> loadQuestions();
  static StoredBank readBank();
  // Replaces the stored bank whole (an unreadable stored text goes aside first).
  static QCoro::Task<> saveQuestions(QList<CustomTeacherQuestion> questions);
  // The questions the AI read from the text, in its order; nothing stored. No questions when the
  // AI gave nothing usable, or more than the bank tab holds.
  static QCoro::Task<BankExtraction> extractFromTextWithAi(QString text);
  // How a reply becomes an extraction (the clock's reading stamps the questions).
  static BankExtraction readExtraction(const GeminiReply &reply, const QDateTime &now);
};
