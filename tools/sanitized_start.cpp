// Linked into the programs the tests start thousands of times, in the sanitizer build only. GCC
// instruments UBSan's own data of each check as an AddressSanitizer global: some 345,000 in the tool,
// whose registration was half of each start. Those programs' starts skip the check of globals; the
// platform's and the program's code is checked with its globals in the test programs themselves,
// and the tool's file readers in the fuzz build.
extern "C" const char* __asan_default_options() { return "report_globals=0"; }
