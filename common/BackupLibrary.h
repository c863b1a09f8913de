#pragma once
// The contract between the main program and the backup library (Savekeep):
// its exports, and the two objects they make (TAutoBackUpClass,
// TCompact_RepairDBClass, each in its own header). Texts are passed by value.
// The objects have no virtual destructor: they are destroyed only through the
// library's paired export, never with delete.
#include "AutoBackUpClass.h"
#include "Compact_RepairDBClass.h"

// The exports, looked up by these names.

using CreateBackUpClassFn = TAutoBackUpClass*();
using DestroyBackUpClassFn = void(TAutoBackUpClass*);
using CreateCompactClassFn = TCompact_RepairDBClass*();
using DestroyCompactClassFn = void(TCompact_RepairDBClass*);

inline constexpr const char* kCreateBackUpClassExport = "_CreateBackUpClass";
inline constexpr const char* kDestroyBackUpClassExport = "_DestroyBackUpClass";
inline constexpr const char* kCreateCompactClassExport = "_CreateCompactClass";
inline constexpr const char* kDestroyCompactClassExport = "_DestroyCompactClass";
