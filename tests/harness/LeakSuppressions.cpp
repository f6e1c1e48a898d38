// Leaks that LeakSanitizer reports inside system libraries rather than in our code; read by the
// sanitizer at exit, unused in other builds. (Passed in the binary because ctest 3.25 cannot hand
// gtest-discovered tests more than one environment variable.)
//
// fontconfig 2.14 (Debian 12) loses a few hundred bytes while parsing its configuration in FcInit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
