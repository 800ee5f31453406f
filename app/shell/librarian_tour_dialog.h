// The librarian's five-page introduction: what the platform offers, the library, the AI
// assistant, the tools, and a last page where the user says student or teacher. Finishing or
// skipping it marks it seen ("has_seen_librarian_tour"); closing it otherwise does not.
#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class SlidingPages;
class LibraryShell;

class PageDots;

class LibrarianTourDialog : public QDialog {
  Q_OBJECT
 public:
  using FinishCallback = std::function<void(const QString &role)>;
  explicit LibrarianTourDialog(FinishCallback onFinish, QWidget *parent = nullptr);

  int currentPage() const { return current_; }
  QString chosenRole() const { return chosenRole_; }
  void nextPage();
  void prevPage();
  void finishTour();
  void chooseRole(const QString &role);

 private:
  void showPage(int index);
  QWidget *buildPage(int index);
  QWidget *roleCards();

  FinishCallback onFinish_;
  int current_ = 0;
  QString chosenRole_ = QStringLiteral(u"طالب");
  SlidingPages *pages_ = nullptr;
  QLabel *stepChip_ = nullptr;
  QLabel *badge_ = nullptr;
  PageDots *dots_ = nullptr;
  QPushButton *prev_ = nullptr;
  QPushButton *next_ = nullptr;
  QWidget *roleBox_ = nullptr;
};

namespace librarian_tour {
// Over the shell, behind a dark barrier; finishing it writes the seen flag.
void open(QWidget *shell);
// Once after the shell's first frame: opens the tour when it was never finished or skipped.
void checkOnboardingTour(LibraryShell *shell);
}  // namespace librarian_tour
