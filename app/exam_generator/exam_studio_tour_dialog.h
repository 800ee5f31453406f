// The exam studio tour: six pages, each with a picture of the controls it explains, a
// narration the narrator can read aloud and three points. A click outside closes it without a
// word; its own close button and the last page's button report the "do not show again" box to
// onFinish. Speech goes through the platform voice; without one the pages still show.
#pragma once
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class PageDots;
class QPushButton;
class SlidingPages;
class SpeechSynthesizer;

class LibrarianExamStudioTourDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LibrarianExamStudioTourDialog(std::function<void(bool dontShowAgain)> onFinish, QWidget *parent = nullptr);
  ~LibrarianExamStudioTourDialog() override;

  int currentPage() const { return currentPage_; }
  bool isSpeaking() const { return isSpeaking_; }
  QCheckBox *dontShowAgainBox() const { return dontShowAgain_; }
  QPushButton *speechToggle() const { return speech_; }
  QPushButton *nextButton() const { return next_; }
  QPushButton *prevButton() const { return prev_; }
  QPushButton *closeButton() const { return close_; }

  void toggleSpeech(int page);
  void nextPage();
  void prevPage();
  void finishTour();

 protected:
  void done(int result) override;

 private:
  void showPage(int index);
  void setSpeaking(bool speaking);
  void refresh();
  QWidget *buildPage(int index);

  std::function<void(bool)> onFinish_;
  std::shared_ptr<SpeechSynthesizer> speechEngine_;
  SlidingPages *stack_;
  QCheckBox *dontShowAgain_;
  QPushButton *speech_;
  QPushButton *close_;
  QPushButton *next_;
  QPushButton *prev_;
  PageDots *dots_ = nullptr;
  QWidget *stepPill_;
  int currentPage_ = 0;
  bool isSpeaking_ = false;
  bool finishing_ = false;
};

namespace exam_generator {
// Shows the tour over the screen; a finish with the box ticked stores the seen flag.
void showLibrarianExamStudioTour(QWidget *host);
// Shows it unless the seen flag is set.
void checkAutoShowTour(QWidget *host);
}  // namespace exam_generator
