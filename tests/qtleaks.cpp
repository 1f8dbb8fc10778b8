// Window tests end with Qt's own exit-time allocations still pending (timers
// and posted events of a torn-down application), which the leak checker would
// report at random. The window-free tests keep leak checking on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
