#pragma once
// Every shared object of ours exports its version as text, which the About
// box reads (our files carry no version resource). Put
// CW_MODULE_VERSION() in one source file of each library or package.
#define CW_VERSION_TEXT "2.0.0.0"
#define CW_MODULE_VERSION()                                                                        \
  extern "C" __attribute__((visibility("default"))) const char* cwModuleVersion() { return CW_VERSION_TEXT; }
