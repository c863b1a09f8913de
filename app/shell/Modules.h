/*
 * Wraps dlopen and dlsym for loading libraries, and keeps a separate static map from class names
 * to factories. RegisterClass has to run before FindClass can return a name's entry, whose Create
 * then makes the object.
 */
#pragma once
// Temporary private stand-in for the platform's module layer (same calls);
// goes when that layer arrives.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QWidget>
#include <dlfcn.h>
#include <functional>
#include <map>

namespace plat {
using HMODULE = void*;
// RTLD_NOW resolves undefined functions here, so a library with one missing fails to load instead
// of failing at a later call.
inline HMODULE LoadModule(const QString& path) { return dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL); }
inline bool FreeModule(HMODULE m) { return m && dlclose(m) == 0; }
inline void* FindSymbol(HMODULE m, const char* name) { return m ? dlsym(m, name) : nullptr; }
inline QString LastModuleError() { return QString(); }
template <class Fn> Fn* FindFunction(HMODULE module, const char* name) {
  return reinterpret_cast<Fn*>(FindSymbol(module, name));
}
using ClassFactory = std::function<QObject*(QWidget* parent)>;
struct ClassRef {
  QString name;
  const QMetaObject* metaObject = nullptr;
  ClassFactory factory;
  QObject* Create(QWidget* parent = nullptr) const { return factory(parent); }
  QWidget* CreateWidget(QWidget* parent = nullptr) const { return qobject_cast<QWidget*>(Create(parent)); }
};
inline std::map<QString, ClassRef>& StandInClasses() {
  static std::map<QString, ClassRef> c;
  return c;
}
// The first registration of a name wins: emplace leaves it in place and the result is false.
inline bool RegisterClass(const QString& name, ClassFactory f, const QMetaObject* mo = nullptr) {
  return StandInClasses().emplace(name, ClassRef{name, mo, std::move(f)}).second;
}
inline void UnregisterClass(const QString& name) { StandInClasses().erase(name); }
// The pointer leads into the map and stays valid until that name is unregistered.
inline const ClassRef* FindClass(const QString& name) {
  auto it = StandInClasses().find(name);
  return it == StandInClasses().end() ? nullptr : &it->second;
}
} // namespace plat
