// The four ways the exam leaves the screen: saved into the workspace folder, printed, shared,
// and all four models shared in one file. Each tells the teacher how it ended. Only one runs at
// a time: the page's busy flag is held from start to end, and an output asked for meanwhile is
// refused with a note, so no output can clear another's flag or race it for the file.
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
