#include "exam_generator/exam_layout_texts.h"

#include "exam_document/question_layout_adjustment.h"

namespace exam_generator {

namespace {
// " (قطعة: <q>%)" while the passage has its own font step, else nothing.
QString passageSuffix(const QuestionLayoutAdjustment &a) {
  if (a.passageFontScaleDelta == 0) return {};
  return QStringLiteral(u" (قطعة: ") + QString::number(fontPercent(a.fontScaleDelta, a.passageFontScaleDelta)) +
         QStringLiteral("%)");
}
}  // namespace

int fontPercent(double fontScaleDelta, double passageFontScaleDelta) {
  return static_cast<int>((1.0 + fontScaleDelta + passageFontScaleDelta) * 100.0);
}

QString signedOneDecimal(double value) {
  return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 1);
}

QString layoutStatusLine(const QString &label, const QuestionLayoutAdjustment &a, int page, int total) {
  QString line = QStringLiteral("[") + label + QStringLiteral(u"] إزاحة: Y=") +
                 QString::number(static_cast<int>(a.offsetY)) + QStringLiteral(" X=") +
                 QString::number(static_cast<int>(a.offsetX)) + QStringLiteral(u" | خط: ") +
                 QString::number(fontPercent(a.fontScaleDelta)) + QStringLiteral("%");
  line += passageSuffix(a);
  return line + QStringLiteral(u" | سطور: ") + signedOneDecimal(a.lineSpacingDelta) + QStringLiteral(u" | صفحة: ") +
         QString::number(page) + QStringLiteral(u" من ") + QString::number(total);
}

bool isAdjusted(const QuestionLayoutAdjustment &a) { return !(a == QuestionLayoutAdjustment::none()); }

QString blockSummaryLine(const QuestionLayoutAdjustment &a) {
  if (a.fontScaleDelta == 0 && a.lineSpacingDelta == 0 && a.offsetY == 0 && a.passageFontScaleDelta == 0 &&
      a.passageLineSpacingDelta == 0)
    return {};
  QString line = QStringLiteral(u"حجم الخط: ") + QString::number(fontPercent(a.fontScaleDelta)) + QStringLiteral("%");
  line += passageSuffix(a);
  return line + QStringLiteral(u" | تباعد السطور: ") + signedOneDecimal(a.lineSpacingDelta);
}

QString blockChipLabel(const QString &label, int page) {
  return label + QStringLiteral(u" (ص") + QString::number(page) + QStringLiteral(")");
}

QString unknownBlockLabel(const QString &key) { return QStringLiteral(u"بلوك ") + key; }

}  // namespace exam_generator
