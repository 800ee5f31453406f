// Messages several online-exam screens show alike.
#pragma once
#include <QString>
#include <exception>

namespace online_exam_texts {
QString notFound();
// Call both inside the catch block of e: they log e's technical text and give the user's
// sentence for it (the failure boundary's).
// "تعذر الاتصال: " and that sentence; a failure written for the user, its sentence alone.
QString connectionFailed(const std::exception &e);
QString errorText(const std::exception &e);
}  // namespace online_exam_texts
