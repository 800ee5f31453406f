#include "timetable/fee_status.h"

namespace fee_status {

FeeStatus of(const QString &storedValue) {
  const QString value = storedValue.trimmed();
  if (value == QLatin1String("paid")) return FeeStatus::paid;
  if (value == QLatin1String("exempt")) return FeeStatus::exempt;
  return FeeStatus::outstanding;
}

QString storedValue(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QStringLiteral("paid");
    case FeeStatus::exempt:
      return QStringLiteral("exempt");
    case FeeStatus::outstanding:
      break;
  }
  return QStringLiteral("due");
}

QString rowLabel(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QStringLiteral(u"تم السداد");
    case FeeStatus::exempt:
      return QStringLiteral(u"معفي");
    case FeeStatus::outstanding:
      break;
  }
  return QStringLiteral(u"متبقي");
}

QString badgeText(FeeStatus status) {
  return status == FeeStatus::paid ? QStringLiteral(u"مسدد ✓") : QStringLiteral(u"تسديد");
}

QString menuEntry(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QStringLiteral(u"تم السداد (مدفوع)");
    case FeeStatus::exempt:
      return QStringLiteral(u"معفي من الاشتراك");
    case FeeStatus::outstanding:
      break;
  }
  return QStringLiteral(u"متبقي (غير مسدد)");
}

QString statementText(FeeStatus status) {
  switch (status) {
    case FeeStatus::paid:
      return QStringLiteral(u"مسدد");
    case FeeStatus::exempt:
      return QStringLiteral(u"معفي");
    case FeeStatus::outstanding:
      break;
  }
  return QStringLiteral(u"متبقي");
}

FeeStatus toggled(FeeStatus status) { return status == FeeStatus::paid ? FeeStatus::outstanding : FeeStatus::paid; }

}  // namespace fee_status
