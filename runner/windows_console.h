// On Windows: print into the console that started the program, or open one under a debugger.
// Elsewhere the standard streams already go where they should; both calls do nothing.
#pragma once

void AttachToParentConsole();
void AttachDebugConsole();
