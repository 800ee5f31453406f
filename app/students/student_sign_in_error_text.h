// The Arabic sentences of the student sign-in sheet for a failed e-mail sign-in.
#pragma once
#include <QString>
#include <exception>

// A cloud account failure by its code; anything else after "حدث خطأ غير متوقع: ".
QString studentEmailSignInErrorText(const std::exception_ptr &failure);
