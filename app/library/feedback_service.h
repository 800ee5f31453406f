// Book requests and broken-link reports: a short trace on the device, then one cloud document
// each in "book_requests" or "broken_links". True only when both were written.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

class FeedbackService {
 public:
  static QCoro::Task<bool> submitBookRequest(std::optional<QString> grade, QString request);
  static QCoro::Task<bool> reportBrokenLink(QString postId, QString title, std::optional<QString> grade,
                                            QString articleUrl, std::optional<QString> fileUrl);
};
