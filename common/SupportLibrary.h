#pragma once
// The contract between the main program and the online-support library
// (Suplink): its exports and the two objects they make (TOnlineSupportClass,
// ITechnicalSupport, each in its own header). Each object serves one use and
// is destroyed only through the library's paired export.
#include "OnlineSupportClass.h"
#include "TechnicalSupport.h"

using CreateOnlineSupportClassFn = TOnlineSupportClass*();
using DestroyOnlineSupportClassFn = void(TOnlineSupportClass*);
using CreateTechnicalSupportFormFn = ITechnicalSupport*();
using DestroyTechnicalSupportFormFn = void(ITechnicalSupport*);

inline constexpr const char* kCreateOnlineSupportClassExport = "_CreateOnlineSupportClass";
inline constexpr const char* kDestroyOnlineSupportClassExport = "_DestroyOnlineSupportClass";
inline constexpr const char* kCreateTechnicalSupportFormExport = "_CreateTechnicalSupportForm";
inline constexpr const char* kDestroyTechnicalSupportFormExport = "_DestroyTechnicalSupportForm";

// How many slots the library's TOnlineSupportClass has
// (kOnlineSupportClassSlots for a library built with this header). A
// library made before this export existed lacks it; its object has the
// first twelve slots only (0 to 11), and the slots after them must not be
// called on it.
using OnlineSupportClassSlotsFn = int();
inline constexpr const char* kOnlineSupportClassSlotsExport = "_OnlineSupportClassSlots";
inline constexpr int kOnlineSupportClassSlotsOfOldLibraries = 12;
