#include "platform/ui/calendar_look.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QTextCharFormat>

#include "platform/ui/app_theme.h"
#include "platform/ui/app_wide_filter.h"

namespace {

constexpr const char *kCalendarStyled = "tarnaveloCalendarLook";

// The app writes its digits Western; of the Arabic locales that name the months as Egypt does,
// Libya's writes its digits so. The week and the weekend stay Egypt's.
QLocale calendarLocale() { return QLocale(QLocale::Arabic, QLocale::Libya); }
const QLocale &egypt() {
  static const QLocale locale(QLocale::Arabic, QLocale::Egypt);
  return locale;
}

void colourDays(QCalendarWidget *calendar) {
  const ThemeColors c = AppTheme::current();
  const QList<Qt::DayOfWeek> workdays = egypt().weekdays();
  for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
    QTextCharFormat format = calendar->weekdayTextFormat(Qt::DayOfWeek(day));
    format.setForeground(workdays.contains(Qt::DayOfWeek(day)) ? c.onSurface : c.danger);
    calendar->setWeekdayTextFormat(Qt::DayOfWeek(day), format);
  }
}

class CalendarWatcher final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Polish) {
      if (auto *calendar = qobject_cast<QCalendarWidget *>(watched);
          calendar && !calendar->property(kCalendarStyled).toBool())
        calendar_look::apply(calendar);
    }
    return false;
  }
};

}  // namespace

namespace calendar_look {

void install(QApplication &app) { installAppWideFilterOnce<CalendarWatcher>(app); }

void apply(QCalendarWidget *calendar) {
  calendar->setProperty(kCalendarStyled, true);
  calendar->setLocale(calendarLocale());
  calendar->setFirstDayOfWeek(egypt().firstDayOfWeek());
  AppTheme::follow(calendar, [calendar] { colourDays(calendar); });
}

}  // namespace calendar_look
