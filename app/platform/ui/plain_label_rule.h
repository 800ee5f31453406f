// A label shows its text as plain text unless its writer marks it rich. Qt's labels guess by
// default ("auto"): a text that looks like markup is read as markup, so an AI answer or a typed
// name holding "<b>Bold?</b>" would show in bold and "<script>…</script>" would vanish. The kit
// turns every label left to guess into a plain one before it is first shown; a label whose own
// markup is meant says so with Qt::RichText (and escapes what it puts in it).
#pragma once

class QApplication;

namespace plain_label_rule {
// Watches every label of the application from now on.
void install(QApplication &app);
}  // namespace plain_label_rule
