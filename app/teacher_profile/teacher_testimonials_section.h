// The testimonials of a teacher page: the average rating, the write button (when the teacher
// takes reviews, or for the verified owner), one card per testimonial, and the owner's
// delete. It loads the page's testimonials itself; the page reads them back for its rating.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"
#include "teacher_accounts/teacher_profile.h"

class QVBoxLayout;

struct TeacherTestimonialsInputs {
  QString teacherName;                    // the cleaned page name
  QString pageKey;                        // the page's teacher key
  std::optional<TeacherProfile> profile;  // the profile the page shows, none without one
  bool canManage = false;                 // the page's own account manages it
  bool isVerifiedOwner = false;           // offered the write button even with reviews off
};

class TeacherTestimonialsSection : public QWidget {
  Q_OBJECT
 public:
  // Starts loading at once.
  explicit TeacherTestimonialsSection(TeacherTestimonialsInputs inputs, QWidget *parent = nullptr);

  // A new page state: redrawn without loading again.
  void setInputs(TeacherTestimonialsInputs inputs);
  void reload();
  // Opens the write sheet (the blocked and already-written checks first).
  void openAddTestimonial();

  const QList<Json> &testimonials() const { return testimonials_; }
  bool isLoading() const { return loading_; }
  bool canWrite() const;

 signals:
  // After every load that changed the list.
  void testimonialsChanged();

 private:
  QCoro::Task<> load();
  void rebuild();
  QWidget *cardFor(const Json &testimonial);
  void removeTestimonial(const QString &docId);

  TeacherTestimonialsInputs inputs_;
  QList<Json> testimonials_;
  bool loading_ = false;
  int generation_ = 0;
  QVBoxLayout *column_;
};
