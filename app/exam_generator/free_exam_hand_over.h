// The generator's way out to the free exam builder, which lives above it: the app installs the
// opener at start-up, the advanced-options menu calls it with the printable exam as it stands.
#pragma once
#include <functional>

struct ExamDocumentContent;
class QWidget;

namespace free_exam_hand_over {
using Opener = std::function<void(const ExamDocumentContent &document)>;
void install(Opener opener);
bool isInstalled();
// Opens the builder with the document; nothing when no opener is installed.
void open(const ExamDocumentContent &document);
}  // namespace free_exam_hand_over
