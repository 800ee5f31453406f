// Small checks shared by the validators of the preparatory content: each appends a readable
// problem to a list instead of failing, so a validator can report everything wrong at once.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "platform/core/json.h"

class Problems {
 public:
  explicit Problems(QStringList &sink, QString where = {}) : sink_(sink), where_(std::move(where)) {}
  Problems at(const QString &more) const {
    return Problems(sink_, where_.isEmpty() ? more : where_ + QLatin1Char('/') + more);
  }
  void add(const QString &what) const { sink_ << where_ + QStringLiteral(": ") + what; }
  void expect(bool ok, const QString &what) const {
    if (!ok) add(what);
  }

 private:
  QStringList &sink_;
  QString where_;
};

namespace checks {

QString text(const Json &item, const char *key);
QString show(const Json &value);

// Lengths of the runs of `mark` of three or more in the text, in order.
QList<int> runs(const QString &text, QChar mark);
// Exactly `count` runs of full stops, each exactly `length` long.
bool blanks(const QString &text, int count, int length = 24);
int words(const QString &text);

// The object has exactly these keys in this order, and no value is null or an empty text or list.
void keys(const Problems &p, const Json &item, std::initializer_list<const char *> names);
void stringList(const Problems &p, const Json &value, int count, bool distinct);
void length(const Problems &p, const QString &what, const QString &text, int min, int max);
void mcq(const Problems &p, const Json &item, int blankCount, int correct = 0);
// A name that ends in ": " stands for its prefix only; anything else must match exactly.
void name(const Problems &p, const QString &actual, const QString &expected);

}  // namespace checks
