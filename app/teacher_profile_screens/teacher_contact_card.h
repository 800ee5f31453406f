// The contact, booking and claim card of a teacher page's about tab. Visitors reach the
// teacher (WhatsApp, Telegram, Facebook, a call) and book a centre schedule by a prepared
// WhatsApp message; the page's own teacher sees management hints; a page nobody owns offers
// the verification request. The page hands in its state and rebuilds the card with setInputs.
#pragma once
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_accounts/teacher_profile.h"

class QVBoxLayout;

struct TeacherContactCardInputs {
  QString teacherName;                    // the cleaned page name
  std::optional<TeacherProfile> profile;  // the profile the page shows, none without one
  bool canManage = false;                 // the page's own account manages it
  bool isOwner = false;                   // the verified owner
  std::optional<QString> claimStatus;     // the signed-in account's claim on this name
};

class TeacherContactCard : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherContactCard(TeacherContactCardInputs inputs, QWidget *parent = nullptr);

  void setInputs(TeacherContactCardInputs inputs);
  const TeacherContactCardInputs &inputs() const { return inputs_; }
  // The verification request for this page (also the header's verification button).
  void requestClaim();

 signals:
  // The owner's "تعديل بياناتك" and "تعديل المواعيد".
  void editProfileRequested();
  // A claim request was sent: the page's claim status is now "pending".
  void claimSent();

 private:
  void rebuild();
  void addOwnerBanner();
  void addContactBlock();
  void addScheduleBox(const QString &whatsapp);
  void addNotice(const QString &objectName, const QString &title, const QString &body, const QColor &tint);

  TeacherContactCardInputs inputs_;
  QVBoxLayout *column_;
};
