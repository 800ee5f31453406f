#include "platform/ui/typed_length.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/core/text_limits.h"
#include "platform/ui/app_wide_filter.h"
#include "platform/ui/snack_bar.h"

namespace typed_length {

namespace {

constexpr char kWatched[] = "typedLengthWatched";
constexpr char kWhat[] = "typedLengthWhat";
constexpr char kMost[] = "typedLengthMost";

void watch(QLineEdit *field) {
  if (field->property(kWatched).toBool()) return;
  field->setProperty(kWatched, true);
  // Qt rejects input for a validator too; only an edit that met the maximum length is said.
  QObject::connect(field, &QLineEdit::inputRejected, field, [field] {
    if (field->text().size() >= field->maxLength())
      SnackBar::show(cutMessage(field->property(kWhat).toString(), field->maxLength()), SnackBarKind::warning);
  });
}

class Watcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() == QEvent::Polish) {
      if (auto *field = qobject_cast<QLineEdit *>(object)) watch(field);
    }
    return false;
  }
};

}  // namespace

void install(QApplication &app) { installAppWideFilterOnce<Watcher>(app); }

void sayLimit(QWidget *field, qsizetype most, const QString &what) {
  const QString note = text_limits::limitNote(what, most);
  if (field->toolTip().isEmpty()) field->setToolTip(note);
  field->setAccessibleDescription(note);
}

void limit(QLineEdit *field, qsizetype most, const QString &what) {
  field->setMaxLength(static_cast<int>(std::max<qsizetype>(most, field->text().size())));
  field->setProperty(kWhat, what);
  field->setProperty(kMost, most);
  if (!what.isEmpty()) sayLimit(field, most, what);
  watch(field);
}

void setStoredText(QLineEdit *field, const QString &text) {
  const QVariant most = field->property(kMost);
  const qsizetype bound = most.isValid() ? most.value<qsizetype>() : field->maxLength();
  field->setMaxLength(static_cast<int>(std::max<qsizetype>(bound, text.size())));
  field->setText(text);
}

QString cutMessage(const QString &what, qsizetype most) {
  const QString field = what.isEmpty() ? QStringLiteral(u"هذا الحقل") : QStringLiteral(u"حقل «%1»").arg(what);
  return QStringLiteral(u"%1 يتسع لـ %2 حرف على الأكثر؛ لم يُضف ما زاد على ذلك.").arg(field, QString::number(most));
}

}  // namespace typed_length
