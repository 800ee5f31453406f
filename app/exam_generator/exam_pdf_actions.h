// The four ways the exam leaves the screen: saved into the workspace folder, printed, shared,
// and all four models shared in one file. Each tells the teacher how it ended. A save and the
// four-model file hold the page's busy flag from start to end, and a second save does nothing
// while it is up; print, share and the four-model file stay available during a save. Each
// output paints its own copy of the exam, so none can race another.
#pragma once
#include <QCoroTask>
#include <QPointer>

class AiExamGeneratorPageState;
class QWidget;

namespace exam_generator {
QCoro::Task<> savePdfToDownloads(QPointer<AiExamGeneratorPageState> page);
QCoro::Task<> directPrint(QPointer<AiExamGeneratorPageState> page);
QCoro::Task<> shareExamPdfFile(QPointer<AiExamGeneratorPageState> page);
// Its progress and cancel show over `from`'s window while the file is made (none without it).
QCoro::Task<> exportAllFourModelsPdf(QPointer<AiExamGeneratorPageState> page, QWidget *from = nullptr);
}  // namespace exam_generator
