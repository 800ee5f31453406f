// The four ways the exam leaves the screen: saved into the workspace folder, printed, shared,
// and all four models shared in one file. Each tells the teacher how it ended.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <functional>

class AiExamGeneratorPageState;

namespace exam_generator {
QCoro::Task<> _savePdfToDownloads(QPointer<AiExamGeneratorPageState> page);
QCoro::Task<> _directPrint(QPointer<AiExamGeneratorPageState> page);
QCoro::Task<> _sharePdfFile(QPointer<AiExamGeneratorPageState> page);
QCoro::Task<> _exportAllFourModelsPdf(QPointer<AiExamGeneratorPageState> page);

// Tests stand in for the application's file facility ("savePdf", "openFile"); an empty one
// restores it.
using FileFacility = std::function<QCoro::Task<QVariant>(QString method, QVariant arguments)>;
void setFileFacilityForTesting(FileFacility facility);
}  // namespace exam_generator
