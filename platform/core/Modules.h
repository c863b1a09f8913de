#pragma once
// Loading shared objects at run time, and the class registry through which
// the packages offer their forms by name.
//
// Modules. LoadModule opens a shared object by path (all symbols bound at
// once, kept local to it) and returns its handle, null on failure with the
// loader's reason in LastModuleError(). A relative path is taken from the
// current folder; a bare file name ("Cordwane3D.bpl") from the program's
// folder when it is there, else from the current folder, never from the
// system's library path. FindSymbol looks up an exported symbol; FreeModule
// unloads. A module loaded twice is counted and goes only with its last
// FreeModule.
//
// Classes. A package registers each of its form classes under its class name
// while it is being loaded, with a static registrar in one of its sources:
//
//   static plat::ClassRegistrar<TLocationMapForm> reg("TLocationMapForm");
//
// The registrar's constructor runs when the package is loaded; its
// destructor unregisters the class when the package is unloaded. The program
// then finds the class by name and creates forms from it:
//
//   const plat::ClassRef* cls = plat::FindClass("TLocationMapForm");
//   if (cls) QWidget* form = cls->CreateWidget(parent);
//
// FreeModule itself drops every class that was registered while that module
// was being loaded, so FindClass never hands out a class whose code is gone.
// This matters: the dynamic loader keeps a module that has unique symbols
// mapped after its last dlclose, and every Qt class with Q_OBJECT gives it
// such symbols; its static destructors then run only at program exit. When
// such a module is loaded again its constructors do not run again, and
// LoadModule brings its classes back itself.
// Forms made from a package's class must be deleted before the package is
// unloaded. Registering a name that is registered already changes nothing;
// unregistering a name that is not registered is harmless. Names compare
// exactly.
//
// Warm-ups. A package may also offer work that makes its first use quicker
// and changes nothing else (fonts made ready, say), registered the same way
// while it is being loaded:
//
//   static plat::WarmUpRegistrar warmUp(&TLocationMapForm::MakeReadyAhead);
//
// RunWarmUps runs every warm-up registered so far once, in the order they
// came, and forgets them; the program calls it while it has time to spare.
// A package whose code goes before then takes its warm-ups with it. Nothing
// may depend on a warm-up having run.
//
// The registry lives in this shared library, so the program and every
// package it loads see one and the same registry. GUI thread only.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace plat {

using HMODULE = void*;

// Opens a shared object; null on failure (see LastModuleError).
HMODULE LoadModule(const QString& path);
// Unloads a module; false (with LastModuleError) when the loader refuses.
bool FreeModule(HMODULE module);
// An exported symbol of a module, null when it is missing (see LastModuleError).
void* FindSymbol(HMODULE module, const char* name);
// The loader's text for the last failure of the three calls above.
QString LastModuleError();

// The typed form of FindSymbol: FindFunction<CreateFn>(module, "_CreateBackUpClass").
template <class Fn> Fn* FindFunction(HMODULE module, const char* name) {
  return reinterpret_cast<Fn*>(FindSymbol(module, name));
}

// Makes an object of a class given its parent; forms take a QWidget parent.
using ClassFactory = std::function<QObject*(QWidget* parent)>;

struct ClassRef {
  QString name;
  const QMetaObject* metaObject = nullptr; // may be null
  ClassFactory factory;

  QObject* Create(QWidget* parent = nullptr) const;
  // Create, for classes that are widgets; null (and nothing made) otherwise.
  // Made at the caller, which knows QWidget (this library does not use
  // QtWidgets).
  template <class Widget = QWidget> Widget* CreateWidget(QWidget* parent = nullptr) const {
    if (metaObject && !metaObject->inherits(&Widget::staticMetaObject)) return nullptr;
    QObject* o = Create(parent);
    if (auto* w = qobject_cast<Widget*>(o)) return w;
    delete o;
    return nullptr;
  }
};

// Adds a class; false when the name is taken (the registered class stays)
// or the name or factory is empty.
bool RegisterClass(const QString& name, ClassFactory factory, const QMetaObject* metaObject = nullptr);
// Removes a class; harmless when it is not registered.
void UnregisterClass(const QString& name);
// The class of a name, null when none is registered. The pointer stays
// valid until the class is unregistered.
const ClassRef* FindClass(const QString& name);

using WarmUp = void (*)();
// Adds a warm-up (see above); null is ignored.
void RegisterWarmUp(WarmUp warmUp);
// Removes a warm-up that has not run yet; harmless otherwise.
void UnregisterWarmUp(WarmUp warmUp);
// Runs the warm-ups not run yet, each once; returns how many ran.
int RunWarmUps();

// Registers a warm-up for the lifetime of the object (see above).
class WarmUpRegistrar {
public:
  explicit WarmUpRegistrar(WarmUp warmUp) : warmUp_(warmUp) { RegisterWarmUp(warmUp); }
  ~WarmUpRegistrar() { UnregisterWarmUp(warmUp_); }
  WarmUpRegistrar(const WarmUpRegistrar&) = delete;
  WarmUpRegistrar& operator=(const WarmUpRegistrar&) = delete;

private:
  WarmUp warmUp_;
};

// Registers T under a name for the lifetime of the object (see above).
template <class T> class ClassRegistrar {
public:
  explicit ClassRegistrar(const char* name) : name_(QString::fromLatin1(name)) {
    owns_ = RegisterClass(
        name_, [](QWidget* parent) -> QObject* { return new T(parent); }, &T::staticMetaObject);
  }
  ~ClassRegistrar() {
    if (owns_) UnregisterClass(name_);
  }
  ClassRegistrar(const ClassRegistrar&) = delete;
  ClassRegistrar& operator=(const ClassRegistrar&) = delete;

private:
  QString name_;
  bool owns_ = false;
};

} // namespace plat
