// Messages several online-exam screens show alike.
#pragma once
#include <QString>
#include <exception>

namespace online_exam_texts {
QString notFound();
// "تعذر الاتصال: " and the failure's text.
QString connectionFailed(const std::exception &e);
// The failure's own text, Arabic for the cloud's codes.
QString errorText(const std::exception &e);
}  // namespace online_exam_texts
