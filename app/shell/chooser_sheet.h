// A plain bottom sheet offering a few entries under a title: a tap closes the sheet and
// answers the entry's position, so the caller opens the next screen only once it is gone.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

struct ChooserEntry {
  QString title;
  QString subtitle;
};

class ChooserSheet : public QWidget {
  Q_OBJECT
 public:
  ChooserSheet(const QString &title, const QList<ChooserEntry> &entries, QWidget *parent = nullptr);

  QPushButton *entry(int index) const { return entries_.value(index); }
  int entryCount() const { return static_cast<int>(entries_.size()); }

  // The position tapped, or nothing when the sheet was closed otherwise.
  static QCoro::Task<std::optional<int>> show(QWidget *context, const QString &title,
                                              const QList<ChooserEntry> &entries);

 private:
  QList<QPushButton *> entries_;
};
