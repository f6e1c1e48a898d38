// Leaks that LeakSanitizer should not report in the tests: ones inside libraries, not ours.
// The sanitizer runtime looks this function up by name; without it the function is unused.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
  // fontconfig keeps a piece of its parsed configuration that nothing frees.
  return "leak:libfontconfig.so\n";
}
