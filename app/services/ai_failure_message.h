// What an AI action tells the user when the service gave no text, said from why it gave none:
// no answer (the service could not be reached, or did not answer in time), a fault of the
// service (a failure page instead of an answer), or an answer that could not be read (not the
// proxy's JSON, empty, too large). Every AI action words its failure through here, so a fault
// of the server is never told as a lost connection.
//
//   SnackBar::show(ai_failure_message::of(reading.failure, kNoConnection, kMeanwhile), SnackBarKind::error);
#pragma once
#include <QString>

#include "services/gemini_proxy_service.h"

namespace ai_failure_message {

// noConnection: the action's own sentence for a service it could not reach, said as it stands
// for that cause. meanwhile: what the user can still do, said after the sentence of any other
// cause ("يمكنك متابعة التحرير والطباعة أوفلاين.").
QString of(GeminiFailure failure, const QString &noConnection, const QString &meanwhile);

}  // namespace ai_failure_message
