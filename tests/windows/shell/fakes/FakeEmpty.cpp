// A shared object that loads but registers nothing and exports no version.
extern "C" __attribute__((visibility("default"))) int cwFakeEmpty() { return 1; }
