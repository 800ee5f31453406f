// The signed-in teacher's booking requests: the earnings figures (net of the platform's fee),
// the requests filtered by state, and on each card the answers that fit its state (accept with
// a slot and a price, a free trial, a decline; a payment reminder; the code, its WhatsApp
// message and a seat in one of the teacher's groups).
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include "platform/core/json.h"

class QToolButton;
class QVBoxLayout;

class TeacherBookingsAndWalletPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherBookingsAndWalletPage(QWidget *parent = nullptr);

  const QList<Json> &bookings() const { return bookings_; }
  bool isLoading() const { return loading_; }
  QCoro::Task<> loadAll();
  void setStatusFilter(const QString &key);

  void accept(const Json &booking);
  void decline(const Json &booking);
  void addToGroup(const Json &booking, const QString &code);

 private:
  void rebuild();
  QWidget *walletCard();
  QWidget *requestCard(const Json &booking);
  QString teacherUid() const;
  QString teacherName() const;
  QString teacherSlug() const;

  bool loading_ = true;
  QString error_;
  QString statusFilter_ = QStringLiteral("all");
  QList<Json> bookings_;
  QSet<QString> busy_;
  QToolButton *refresh_ = nullptr;
  QVBoxLayout *body_ = nullptr;
};
