#include "exam_document/exam_paper_text_lines.h"

#include "exam_document/exam_item_normalizers.h"

namespace paper_text {

namespace {

constexpr int kRuleLength = 75;

QString rule() { return dots(kRuleLength); }

}  // namespace

QString dots(int count) { return QString(count, u'.'); }

QString separator() { return QString(63, u'='); }

QString questionHeading(const QString &title, int marks) {
  return title + QStringLiteral(" (") + QString::number(marks) + QStringLiteral(" M)");
}

QString markedHeading(const QString &title, int marks, const QString &closing) {
  return title + QStringLiteral(" (") + QString::number(marks) + closing;
}

QString optionRow(const QStringList &options, const QStringList &labels) {
  QString row;
  for (int i = 0; i < labels.size(); ++i) {
    row += (i == 0 ? QStringLiteral("   ") : QStringLiteral("    ")) + labels.at(i) + QStringLiteral(") ") +
           options.value(i);
  }
  return row;
}

QString letterOptionRow(const QStringList &options) {
  return optionRow(options, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
}

QString digitOptionRow(const QStringList &options) {
  return optionRow(options, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
}

QString fiveOptionRow(const QStringList &options) {
  return optionRow(options, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                             QStringLiteral("e")});
}

QString wordBoxLine(const Json &boxFill) { return u'(' + textsOf(boxFill, "box").join(QStringLiteral(" - ")) + u')'; }

QStringList textsOf(const Json &item, const char *key) {
  QStringList out;
  for (const Json &v : exam_items::listOf(item, key)) out << json::asText(v);
  return out;
}

void TextLines::line(const QString &text) { text_ += text + u'\n'; }

void TextLines::blank() { text_ += u'\n'; }

void TextLines::numbered(qint64 number, const QString &text) {
  line(QString::number(number) + QStringLiteral(". ") + text);
}

void TextLines::answerLine() { line(QStringLiteral("   Ans: ") + rule()); }

void TextLines::openLine() { line(QStringLiteral("   ") + rule()); }

void TextLines::writingLines(int count) {
  for (int i = 0; i < count; ++i) line(rule());
}

void TextLines::mcqBlock(qint64 number, const Json &mcq, const QString &suffix) {
  numbered(number, exam_items::textOf(mcq, "q") + suffix);
  line(letterOptionRow(textsOf(mcq, "options")));
}

void TextLines::numberedItems(const QList<Json> &items, const char *key, int count, Rule rule, qint64 first) {
  qint64 n = first;
  for (const Json &item : items.mid(0, count)) {
    numbered(n++, exam_items::textOf(item, key));
    if (rule == Rule::answer)
      answerLine();
    else if (rule == Rule::open)
      openLine();
  }
}

QString TextLines::text() const { return text_.trimmed(); }

}  // namespace paper_text
