// Line shapes shared by the plain texts of an exam (the student paper and the answer key):
// every line ends in one line feed, and the finished text is trimmed, so callers never worry
// about a trailing newline or an empty header.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

namespace paper_text {

QString dots(int count);
// 63 equals signs between the header and the body, and above a footer.
QString separator();

// "title (marks M)": the student paper's question heading.
QString questionHeading(const QString &title, int marks);
// "title (marks" + closing, where closing carries the marking rule, e.g. " Marks - 1M each)".
QString markedHeading(const QString &title, int marks, const QString &closing);

// One option row: labels[i] + ") " + option i, three spaces before the first label and four
// before each later one; a label without an option is followed by nothing.
QString optionRow(const QStringList &options, const QStringList &labels);
QString letterOptionRow(const QStringList &options);  // a) .. d)
QString digitOptionRow(const QStringList &options);   // 1) .. 4)
QString fiveOptionRow(const QStringList &options);    // a) .. e)

// "(w1 - w2 - ...)", "()" for an empty or absent box.
QString wordBoxLine(const Json &boxFill);

// The texts of a member list ("options", "guiding", "answers"); empty when absent.
QStringList textsOf(const Json &item, const char *key);

class TextLines {
 public:
  void line(const QString &text);
  void blank();
  // "n. text".
  void numbered(qint64 number, const QString &text);
  // "   Ans: " and a dotted rule, under a question that wants a written answer.
  void answerLine();
  // Three spaces and a dotted rule.
  void openLine();
  void writingLines(int count);
  // A numbered question and the a) .. d) row of its options.
  void mcqBlock(qint64 number, const Json &mcq, const QString &suffix = QString());

  enum class Rule { none, answer, open };
  // The first count items as numbered lines of their key's text, numbered on from first, each
  // followed by the rule the question wants.
  void numberedItems(const QList<Json> &items, const char *key, int count, Rule rule, qint64 first = 1);

  // Everything written so far, trimmed of leading and trailing white space.
  QString text() const;

 private:
  QString text_;
};

}  // namespace paper_text
