#include "shell/reader_dictionary_hooks.h"

#include <QPointer>

#include "dictionary/wordbook_service.h"
#include "dictionary_screens/quick_vocab_bottom_sheet.h"
#include "dictionary_screens/wordbook_modal_sheet.h"
#include "library_screens/library_screen_hooks.h"
#include "platform/core/detached_task.h"
#include "shell/screen_openers.h"

void reader_dictionary_hooks::install(ShellScreenOpeners *openers) {
  LibraryScreenHooks &hooks = LibraryScreenHooks::instance();
  auto askTeacher = [openers](const QString &prompt) {
    openers->openAiSmartTeacherPage(prompt, QStringLiteral(u"طالب"));
  };
  hooks.askTeacher = askTeacher;
  hooks.openQuickWordSheet = [askTeacher](QWidget *context, const QString &word, const QString &title) {
    runDetached(QuickVocabBottomSheet::show(context, word, title, askTeacher));
  };
  hooks.openWordbook = [](QWidget *context) { runDetached(WordbookModalSheet::show(context)); };
  hooks.watchWordbookCount = [](QObject *context, const std::function<void(int)> &show) {
    show(WordbookService::wordbookCountNotifier().value());
    WordbookService::wordbookCountNotifier().listen(context, [show](int count) { show(count); });
    runDetached(WordbookService::ensureInitialized());
  };
}
