// The small forms of the worksheet screens (add a word, a grammar point, a student, a list of
// names): titled, right to left, a few labelled fields and an optional check box, "إلغاء" and a
// confirm button. The confirm button closes the form only when the answers are acceptable;
// closing it any other way is a cancel.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct FormField {
  QString objectName;
  QString label;
  int lines = 1;  // above 1: a multi-line field of that height
  // The most characters the field holds (a multi-line field: each of its lines, a name per line);
  // 0: no bound of its own. A multi-line field past it keeps the form open and says which line.
  qsizetype most = 0;
  QString what = {};  // how a sentence names the field (or a line of it); its label when empty
};

struct FormAnswers {
  QStringList texts;  // as typed, in field order
  bool checked = false;
};

namespace worksheet_form {

QCoro::Task<std::optional<FormAnswers>> ask(QWidget *parent, QString title, QList<FormField> fields,
                                            QString confirmLabel, std::function<bool(const FormAnswers &)> acceptable,
                                            std::optional<QString> checkBox = std::nullopt);

}  // namespace worksheet_form
