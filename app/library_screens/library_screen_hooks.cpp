/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "library_screens/library_screen_hooks.h"

LibraryScreenHooks &LibraryScreenHooks::instance() {
  static LibraryScreenHooks hooks;
  return hooks;
}
