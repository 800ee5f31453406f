// A whole-exam answer as a model would write it, with every part any grade's paper takes and
// enough items for the largest of them; numbered texts show where each item landed.
#pragma once
#include <QString>

#include "platform/core/json.h"

// "<topic> MCQ 3", "<topic> bracket 2" ...
Json completeAiExamAnswer(const QString &topic = QStringLiteral("Space Travel"));
