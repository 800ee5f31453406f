// The student's and parent's my-teacher tab: a two-segment switch between booking a lesson
// with a marketplace teacher and following one's own teacher's academy, both sides alive at
// once. It starts on the academy when one is remembered on this device, on booking otherwise.
#pragma once
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;
class QStackedWidget;
class TeacherAcademyPortalPage;

struct MyTeacherHubInputs {
  std::optional<int> requestedTab;  // 0 booking, 1 academy; clamped
  std::function<void()> onOpenDirectory;
  // The embedded booking page; the shell builds it with its openers.
  std::function<QWidget *()> bookingPage;
};

class MyTeacherHubPage : public QWidget {
  Q_OBJECT
 public:
  explicit MyTeacherHubPage(MyTeacherHubInputs inputs, QWidget *parent = nullptr);

  int currentSegment() const { return segment_; }
  bool academyKnown() const { return academyKnown_; }
  void setSegment(int segment);
  // The shell's rebuild with a new requested segment: applied only when it changed.
  void setRequestedTab(std::optional<int> requested);
  TeacherAcademyPortalPage *portal() const { return portal_; }
  QString academySegmentLabel() const;

 private:
  void refreshSegments();

  MyTeacherHubInputs inputs_;
  int segment_ = 0;
  bool academyKnown_ = false;
  QPushButton *bookingPill_ = nullptr;
  QPushButton *academyPill_ = nullptr;
  QStackedWidget *sides_ = nullptr;
  TeacherAcademyPortalPage *portal_ = nullptr;
};
