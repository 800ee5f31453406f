// The dictionary screen's page translation: a sheet to choose a page picture, the file dialog,
// a progress dialog while the AI reads it, and the result sheet (the English text, its Arabic
// translation, the key words with a dictionary search each, and grammar notes). The AI's
// answer is shown as plain text only.
#pragma once
#include <QCoroTask>

#include "platform/core/json_fwd.h"

class EnglishDictionaryPage;
class QWidget;

namespace page_translation_flow {
QCoro::Task<> open(EnglishDictionaryPage *page);
// Picks, translates and shows; separate so tests can drive it with a picture already chosen.
QCoro::Task<> translateAndShow(EnglishDictionaryPage *page, QByteArray imageBytes);
// The result sheet's content; throws for an answer whose "vocabulary" is not a list.
QWidget *resultSheet(const Json &answer, EnglishDictionaryPage *page);
}  // namespace page_translation_flow
