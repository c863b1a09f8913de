#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <vector>

namespace plat {
namespace {

QString& lastError() {
  static QString e;
  return e;
}

QString takeLoaderError(const QString& fallback) {
  const char* e = dlerror();
  return e ? QString::fromLocal8Bit(e) : fallback;
}

struct Registered {
  std::unique_ptr<ClassRef> cls;
  const void* owner = nullptr; // module whose loading registered it
};

struct Loaded {
  int count = 0;     // our own load count
  QByteArray file;   // as it was opened
};

struct Registry {
  std::map<QString, Registered> classes;
  std::map<HMODULE, Loaded> loads;
  // Classes of unloaded modules that the loader keeps mapped (a module with
  // unique symbols, as every Qt meta type makes, is never unmapped). Their
  // code is still there, but loading such a module again runs none of its
  // static constructors, so its classes come back from here.
  std::map<HMODULE, std::vector<Registered>> dormant;
  // Modules being loaded right now (a package may load another while it
  // is being loaded); the innermost owns what registers meanwhile. Until
  // the loader returns a handle, a module is known by a token.
  std::vector<const void*> loading;
  // Warm-ups not run yet, with the module whose loading registered them.
  std::vector<std::pair<WarmUp, const void*>> warmUps;
};

Registry& registry() {
  static Registry* r = new Registry; // outlives the modules' static destructors
  return *r;
}

std::vector<Registered> takeClassesOf(const void* owner) {
  auto& classes = registry().classes;
  std::vector<Registered> taken;
  for (auto c = classes.begin(); c != classes.end();) {
    if (c->second.owner == owner) {
      taken.push_back(std::move(c->second));
      c = classes.erase(c);
    } else {
      ++c;
    }
  }
  return taken;
}

// A name without a folder is taken from the program's folder, else from the
// current folder; never from the system's library path.
// The result is absolute, so the module is known by the same name when the
// current folder changes later.
QString resolveModulePath(const QString& path) {
  if (!path.contains(u'/') && QCoreApplication::instance()) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(path);
    if (QFileInfo::exists(beside)) return beside;
  }
  return QFileInfo(path).absoluteFilePath();
}

} // namespace

HMODULE LoadModule(const QString& path) {
  Registry& r = registry();
  if (path.isEmpty()) {
    lastError() = QStringLiteral("No module name given");
    return nullptr;
  }
  const QByteArray file = QFile::encodeName(resolveModulePath(path));
  const char token = 0;
  r.loading.push_back(&token);
  dlerror();
  // Functions are bound on their first call: a package's code and the
  // libraries it brings are large, and most of it is never called in a run.
  // A library the package needs that is missing still refuses the load.
  void* handle = dlopen(file.constData(), RTLD_LAZY | RTLD_LOCAL);
  r.loading.pop_back();
  if (!handle) {
    lastError() = takeLoaderError(QStringLiteral("Cannot load %1").arg(path));
    takeClassesOf(&token); // their code is gone again
    std::erase_if(r.warmUps, [&](const auto& w) { return w.second == &token; });
    return nullptr;
  }
  for (auto& warmUp : r.warmUps)
    if (warmUp.second == &token) warmUp.second = handle;
  bool registeredNow = false;
  for (auto& entry : r.classes)
    if (entry.second.owner == &token) {
      entry.second.owner = handle;
      registeredNow = true;
    }
  auto sleeping = r.dormant.find(handle);
  if (sleeping != r.dormant.end()) {
    if (!registeredNow) // still mapped: its constructors did not run again
      for (Registered& reg : sleeping->second) {
        const QString name = reg.cls->name;
        if (!r.classes.count(name)) r.classes.emplace(name, std::move(reg));
      }
    r.dormant.erase(sleeping);
  }
  Loaded& loaded = r.loads[handle];
  ++loaded.count;
  loaded.file = file;
  lastError().clear();
  return handle;
}

bool FreeModule(HMODULE module) {
  if (!module) {
    lastError() = QStringLiteral("No module");
    return false;
  }
  Registry& r = registry();
  auto it = r.loads.find(module);
  if (it == r.loads.end()) {
    lastError() = QStringLiteral("The module is not loaded");
    return false;
  }
  if (--it->second.count > 0) {
    dlclose(module); // the loader counts as well
    lastError().clear();
    return true;
  }
  const QByteArray file = it->second.file;
  r.loads.erase(it);
  // Its classes go first: their code may go with the module.
  std::vector<Registered> classes = takeClassesOf(module);
  dlerror();
  if (dlclose(module) != 0) {
    lastError() = takeLoaderError(QStringLiteral("Cannot unload the module"));
    return false;
  }
  if (void* still = dlopen(file.constData(), RTLD_LAZY | RTLD_NOLOAD)) {
    dlclose(still);
    if (!classes.empty()) r.dormant[module] = std::move(classes);
  } else {
    r.dormant.erase(module);
    // Its warm-ups not run yet go with its code (a module kept mapped keeps them).
    std::erase_if(r.warmUps, [&](const auto& w) { return w.second == module; });
    // The module's code is gone, and with it the code that would destroy its
    // class entries (their factories were made there): let them go without
    // running it.
    if (!classes.empty()) (void)new std::vector<Registered>(std::move(classes));
  }
  lastError().clear();
  return true;
}

void* FindSymbol(HMODULE module, const char* name) {
  if (!module || !name) {
    lastError() = QStringLiteral("No module or no symbol name");
    return nullptr;
  }
  dlerror();
  void* sym = dlsym(module, name);
  if (!sym) {
    lastError() = takeLoaderError(QStringLiteral("%1: symbol not found").arg(QLatin1String(name)));
    return nullptr;
  }
  return sym;
}

QString LastModuleError() { return lastError(); }

QObject* ClassRef::Create(QWidget* parent) const { return factory ? factory(parent) : nullptr; }

bool RegisterClass(const QString& name, ClassFactory factory, const QMetaObject* metaObject) {
  if (name.isEmpty() || !factory) return false;
  Registry& r = registry();
  if (r.classes.count(name)) return false;
  auto cls = std::make_unique<ClassRef>();
  cls->name = name;
  cls->metaObject = metaObject;
  cls->factory = std::move(factory);
  const void* owner = r.loading.empty() ? nullptr : r.loading.back();
  r.classes.emplace(name, Registered{std::move(cls), owner});
  return true;
}

void UnregisterClass(const QString& name) { registry().classes.erase(name); }

const ClassRef* FindClass(const QString& name) {
  Registry& r = registry();
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : it->second.cls.get();
}

void RegisterWarmUp(WarmUp warmUp) {
  if (!warmUp) return;
  Registry& r = registry();
  r.warmUps.emplace_back(warmUp, r.loading.empty() ? nullptr : r.loading.back());
}

void UnregisterWarmUp(WarmUp warmUp) {
  std::erase_if(registry().warmUps, [&](const auto& w) { return w.first == warmUp; });
}

int RunWarmUps() {
  // A warm-up may load a package that registers more: they run as well.
  int ran = 0;
  auto& pending = registry().warmUps;
  while (!pending.empty()) {
    const WarmUp warmUp = pending.front().first;
    pending.erase(pending.begin());
    warmUp();
    ++ran;
  }
  return ran;
}

} // namespace plat
