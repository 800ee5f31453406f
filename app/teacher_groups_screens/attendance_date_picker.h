// The calendar the groups page picks its attendance day with: 1 January 2024 to 1 January
// 2030, opening on the given day (clamped into that range).
#pragma once
#include <QCoroTask>
#include <QDate>
#include <optional>

class QWidget;

namespace attendance_date_picker {
inline QDate firstDate() { return QDate(2024, 1, 1); }
inline QDate lastDate() { return QDate(2030, 1, 1); }
// The chosen day, or nothing when the teacher cancels.
QCoro::Task<std::optional<QDate>> pick(QWidget *context, QDate initial);
}  // namespace attendance_date_picker
