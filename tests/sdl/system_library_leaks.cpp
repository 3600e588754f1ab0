// The window tests that open a window inside the test process meet memory
// that the desktop bus library keeps for the process's life and never frees;
// the leak checker of address-sanitizer builds passes over that library, and
// only that one, so a leak of ours through SDL still fails.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
