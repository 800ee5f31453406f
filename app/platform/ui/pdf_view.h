// The app's view of PDF pages: Qt's QPdfView, whose page renderer ends its worker thread with it
// and whose flick gesture is given back when it goes. Qt's renderer only stops that thread when it
// is destroyed and never frees it, and the view never unregisters its gesture's recognizer, so
// every closed preview would keep both until the process ends.
#pragma once
#include <QPdfView>

class PdfView : public QPdfView {
  Q_OBJECT
 public:
  explicit PdfView(QWidget *parent = nullptr);
  ~PdfView() override;
};
