#include "platform/ui/pdf_view.h"

#include <QPdfPageRenderer>

PdfView::PdfView(QWidget *parent) : QPdfView(parent) {}

PdfView::~PdfView() {
  // Back to rendering in this thread: the renderer then stops, waits for and frees its thread.
  for (QPdfPageRenderer *renderer : findChildren<QPdfPageRenderer *>(QString(), Qt::FindDirectChildrenOnly))
    renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
}

#include "moc_pdf_view.cpp"
