#include "platform/ui/unsaved_settings_guard.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/core/core_log.h"
#include "platform/core/preferences.h"

namespace unsaved_settings_guard {
namespace {

const char *const kQuestionName = "unsavedSettingsAtQuit";

QString questionText(bool triedAgain) {
  QString text = QStringLiteral(
      u"تعذر حفظ بعض تغييراتك على القرص، فهي محفوظة في هذه الجلسة فقط، وتضيع إن أُغلق التطبيق الآن. "
      u"قد يكون القرص ممتلئاً أو المجلد للقراءة فقط: أفرغ مساحة عليه ثم اختر «إعادة المحاولة».");
  if (triedAgain) text = QStringLiteral(u"ما زال الحفظ متعذراً. ") + text;
  return text;
}

// After the question has gone: a window that closes while its question still shows is not the
// last window closed, and the run would go on.
void quitLater(const std::function<void()> &quit) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), quit, Qt::QueuedConnection);
}

void ask(QWidget *window, std::function<void()> quit, bool triedAgain) {
  auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral(u"تغييرات لم تُحفظ"), questionText(triedAgain),
                              QMessageBox::NoButton, window);
  box->setObjectName(QString::fromLatin1(kQuestionName));
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton *retry = box->addButton(QStringLiteral(u"إعادة المحاولة"), QMessageBox::AcceptRole);
  QPushButton *leave = box->addButton(QStringLiteral(u"الخروج دون حفظها"), QMessageBox::DestructiveRole);
  QPushButton *stay = box->addButton(QStringLiteral(u"البقاء في التطبيق"), QMessageBox::RejectRole);
  box->setDefaultButton(retry);
  box->setEscapeButton(stay);
  QPointer<QWidget> guarded(window);
  QObject::connect(box, &QMessageBox::finished, box, [box, retry, leave, guarded, quit = std::move(quit)] {
    const QAbstractButton *chosen = box->clickedButton();
    if (chosen == leave) {
      qCWarning(lcPlatformCore).noquote()
          << "Preferences.quit error: the user quit with changes that could not be saved";
      quitLater(quit);
      return;
    }
    if (chosen != retry) return;
    if (Preferences::flush() || !Preferences::hasChangesItCannotSave()) {
      quitLater(quit);
      return;
    }
    if (guarded) ask(guarded, quit, true);
  });
  box->open();
}

}  // namespace

bool mayCloseNow(QWidget *window, std::function<void()> quit) {
  if (Preferences::flush() || !Preferences::hasChangesItCannotSave()) return true;
  ask(window, std::move(quit), false);
  return false;
}

}  // namespace unsaved_settings_guard
