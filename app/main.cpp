// SKYPLOT: the planner on the real terminal, or one of the subcommands of its command line.
#include "app/CommandLine.h"

#if defined(__SANITIZE_ADDRESS__)
#define SKYPLOT_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYPLOT_LEAK_CHECK 1
#endif
#endif

#ifdef SKYPLOT_LEAK_CHECK
// The sanitizer builds' leak check passes over what the PDF module's drawing libraries keep
// for the life of the process (fontconfig's caches, pango's font map, glib's types): they are
// never given back by design, and fontconfig's own release aborts while pango's font thread
// still holds them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libcairo.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libfreetype.so\n";
}
// Passed over quietly: a command's standard error is its own.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
  return skyplot::RunCommandLine(argc, argv);
}
