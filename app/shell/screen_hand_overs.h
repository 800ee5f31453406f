// Lets screens below the shell open screens above it: the exam generator's entry that carries
// its exam over into the free exam builder. Installed once at start-up.
#pragma once

void installScreenHandOvers();
