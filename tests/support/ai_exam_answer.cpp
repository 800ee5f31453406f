#include "support/ai_exam_answer.h"

#include <functional>

namespace {
Json list(int count, const std::function<Json(const std::string &)> &item, const std::string &name) {
  Json out = Json::array();
  for (int i = 1; i <= count; ++i) out.push_back(item(name + " " + std::to_string(i)));
  return out;
}
}  // namespace

Json completeAiExamAnswer(const QString &topicText) {
  const std::string topic = json::toStd(topicText);
  const auto raw = [](const std::string &text) { return Json{{"raw", text + " (go)."}, {"ans", text + " went."}}; };
  const auto mcq = [](const std::string &text) {
    return Json{
        {"q", text + " ...."}, {"options", {text + " a", text + " b", text + " c", text + " d"}}, {"correct", 2}};
  };
  Json answer;
  answer["unitTitle"] = topic;
  answer["listeningScript"] = topic + " listening script read by the teacher.";
  answer["q1_listening"] = list(
      5,
      [](const std::string &t) {
        return Json{{"q", t + " statement."}, {"ans", "True"}};
      },
      topic + " listening");
  answer["q1_mrqs"] = list(
      2,
      [](const std::string &t) {
        return Json{{"q", t + " synonyms"}, {"options", {"a", "b", "c", "d", "e"}}, {"correctIndices", {1, 3}}};
      },
      topic + " MRQ");
  answer["q2_mcqs"] = list(24, mcq, topic + " MCQ");
  answer["q3_boxFill"] = {{"name", "AI Model 1"},
                          {"words", {"rocket", "planet", "orbit", "crew", "launch"}},
                          {"text", topic + " text (1).... (2).... (3).... (4)...."},
                          {"answers", {"rocket", "planet", "orbit", "crew"}}};
  answer["q4_brackets"] = list(4, raw, topic + " bracket");
  answer["q_rewrite"] = list(3, raw, topic + " rewrite");
  answer["q_reorder"] = list(2, raw, topic + " reorder");
  answer["q5_comprehension"] = {{"title", "Reading Passage: " + topic},
                                {"passage", topic + " passage. The crew checked the rocket before the launch."},
                                {"mcqs", list(7, mcq, topic + " passage MCQ")},
                                {"open", list(
                                             4,
                                             [](const std::string &t) {
                                               return Json{{"q", t + "?"}, {"ans", t + "."}};
                                             },
                                             topic + " open")}};
  answer["q_translation"] =
      Json::array({Json{{"direction", "en_to_ar"}, {"text", topic + " sentence one."}, {"ans", "ترجمة"}},
                   Json{{"direction", "en_to_ar"}, {"text", topic + " sentence two."}, {"ans", "ترجمة"}},
                   Json{{"direction", "ar_to_en"}, {"text", "جملة عربية"}, {"ans", topic + " three."}},
                   Json{{"direction", "ar_to_en"}, {"text", "جملة أخرى"}, {"ans", topic + " four."}}});
  answer["q6_punctuation"] = list(3, raw, topic + " punctuation");
  answer["q7_paragraph"] = {
      {"title", topic + " essay"}, {"guiding", {"crew", "planet"}}, {"sample", "A model paragraph."}};
  return answer;
}
