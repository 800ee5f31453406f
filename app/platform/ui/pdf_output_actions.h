// Printing a finished PDF and sharing it, as every printable screen offers them: the system
// print dialog with the file's own pages, or the file saved into the workspace "PDFs" folder
// (a desktop's share) and shown there. Each tells the user how it ended.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace pdf_output {

// Empty bytes print nothing and say so. True once the pages went to the printer.
QCoro::Task<bool> print(QString jobName, QByteArray pdfBytes);
// The saved path, or empty when nothing could be saved.
QString share(const QByteArray &pdfBytes, const QString &fileName);
// Tells how a picture share ended (a PDF's first page as a PNG with its text copied, or the
// PDF itself when no picture could be made): saved is the path it answered.
void tellPictureShared(const std::optional<QString> &saved);

}  // namespace pdf_output
