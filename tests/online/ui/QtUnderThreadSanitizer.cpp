// Qt comes uninstrumented from the system: ThreadSanitizer does not see the locks inside it, and
// takes the memory its own threads (the font and platform pools) pass between them for races.
// Only what Qt does on its own is left out; the monitors' hand-over between their worker and the
// user-interface thread passes our own locks, and is checked.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n"
           "called_from_lib:libqoffscreen.so\n"
           "called_from_lib:libfontconfig.so.1\n";
}
#endif
