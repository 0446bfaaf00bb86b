// Leak checker exceptions for system libraries the window loads: D-Bus keeps a buffer for the life of
// the process, which the checker reads as a leak at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
