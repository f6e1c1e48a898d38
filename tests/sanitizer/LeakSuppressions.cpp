// LeakSanitizer reads this when a sanitized test or fuzz binary starts (it is unused
// otherwise), so the suppressions hold however the binary is run.
//
// fontconfig 2.14 (Debian 12) loses a few bytes while it parses its configuration on the first
// FcInit; nothing of ours holds them, and they are lost once per process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
