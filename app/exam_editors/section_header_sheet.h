// The sheet that edits one question's title and marks. The title is stored trimmed; marks text
// that is not a whole number of 0 or more keeps the old marks while the title is still saved.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace exam_editors {

void openSectionHeaderSheet(QWidget *host, const QString &title, int marks,
                            const std::function<void(const QString &title, int marks)> &save);

}  // namespace exam_editors
