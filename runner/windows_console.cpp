#include "windows_console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#include <cstdio>
#include <io.h>
#include <iostream>

void AttachDebugConsole() {
  if (!AllocConsole()) return;
  FILE *unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
}

void AttachToParentConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) AttachDebugConsole();
}
#else
void AttachDebugConsole() {}
void AttachToParentConsole() {}
#endif
