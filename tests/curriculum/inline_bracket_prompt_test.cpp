#include <QList>
#include <gtest/gtest.h>

#include "curriculum_units/inline_bracket_prompt.h"

TEST(InlineBracketPrompt, OnePrintedFormForEveryTypedShape) {
  const QList<QPair<QString, QString>> cases = {
      {"1. She (be) a doctor next year.", "She .................. ( be ) a doctor next year."},
      {"3) My brother ......... (play) football every day",
       "My brother .................. ( play ) football every day."},
      {"He ....(eat) ....... lunch", "He .................. ( eat ) lunch."},
      {"She ______ (write) a letter now.", "She .................. ( write ) a letter now."},
      {QString::fromUtf8("They are playing\u2026(play) now"), "They are playing .................. ( play ) now."},
      {"(go) home now", ".................. ( go ) home now."},
      {"What (be) your name?", "What .................. ( be ) your name?"},
      {"Salmaand Ali (not like) fish", "Salma and Ali .................. ( not like ) fish."},
      {"2- Itisthe best day.", "It is the best day."},
      {"The cat sat .... on the mat", "The cat sat .................. on the mat."},
      {"I ...........yesterday (go) to the park.", "I .................. ( go ) to the park."},
      {"(Rewrite: Although) He was ill. He went to school.", "(Rewrite: Although) He was ill. He went to school."},
      {"She went to the zoo", "She went to the zoo."},
      {"", "."},
  };
  for (const auto &[input, expected] : cases)
    EXPECT_EQ(formatInlineBracketPrompt(input), expected) << input.toStdString();
}
