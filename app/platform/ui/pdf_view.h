// The app's view of PDF pages: Qt's QPdfView, whose page renderer ends its worker thread with it.
// Qt's renderer only stops that thread when it is destroyed and never frees it, so every closed
// preview would keep a finished thread's objects until the process ends.
#pragma once
#include <QPdfView>

class PdfView : public QPdfView {
  Q_OBJECT
 public:
  explicit PdfView(QWidget *parent = nullptr);
  ~PdfView() override;
};
