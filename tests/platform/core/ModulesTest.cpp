/*
 * Loads a small test package as a shared object and checks what comes with it: symbols found by
 * name, classes entered in a registry, and warm-up functions run on request. Registry and warm-up
 * list are shared by the whole process, so the tests depend on each other's tidiness: each load is
 * matched by a FreeModule, and classes registered by hand are taken out again. Whatever comes from
 * the package, be it a function pointer or a form, is used only before the last free.
 */
#include "Modules.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

using namespace plat;

namespace {
// The macro must expand to a plain string literal, because QStringLiteral builds its text at
// compile time.
const QString kPackage = QStringLiteral(CW_TEST_PACKAGE);
} // namespace

TEST(Modules, ModulesThatCannotBeLoadedAreReported) {
  const QString folder = cwtest::TempDir("modules");
  const QString notShared = QDir(folder).filePath("Mapwerk.bpl");
  {
    // The enclosing block closes the file, so the text is on disk before the loader opens it.
    QFile f(notShared);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is text, not a shared object\n");
  }
  // The loader's own text, which names the file.
  const struct {
    QString path;
    const char* mentions;
  } cases[] = {{QDir(folder).filePath("LocationMapwerk/Mapwerk.bpl"), "LocationMapwerk/Mapwerk.bpl"},
               {notShared, "Mapwerk.bpl"},
               {QStringLiteral("NoSuchPackage.bpl"), "NoSuchPackage.bpl"},
               {QString(), ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(LoadModule(c.path), nullptr) << c.mentions;
    const QString error = LastModuleError();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String(c.mentions))) << error.toStdString();
  }
  EXPECT_FALSE(FreeModule(nullptr));
}

TEST(Modules, SymbolsAreFoundAndMissingOnesReported) {
  HMODULE module = LoadModule(kPackage);
  ASSERT_NE(module, nullptr) << LastModuleError().toStdString();
  // The symbol is looked up by name alone; the signature given here has to match the package's
  // function, as nothing checks it at run time.
  auto* answer = FindFunction<int()>(module, "cwTestPackageAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);

  EXPECT_EQ(FindSymbol(module, "_CreateBackUpClass"), nullptr);
  EXPECT_TRUE(LastModuleError().contains("_CreateBackUpClass")) << LastModuleError().toStdString();
  EXPECT_TRUE(FreeModule(module));
}

TEST(Modules, APackagesClassesAreFoundByNameWhileItIsLoaded) {
  // Fails if an earlier test left the package loaded.
  ASSERT_EQ(FindClass("TTestPackageForm"), nullptr);
  HMODULE first = LoadModule(kPackage);
  ASSERT_NE(first, nullptr) << LastModuleError().toStdString();
  // The load count is now 2: the first FreeModule below takes it to 1 and the classes stay, the
  // second to 0 and they go.
  HMODULE second = LoadModule(kPackage); // loaded twice, counted
  EXPECT_EQ(second, first);

  const ClassRef* cls = FindClass("TTestPackageForm");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name, "TTestPackageForm");
  ASSERT_NE(cls->metaObject, nullptr);
  EXPECT_STREQ(cls->metaObject->className(), "TTestPackageForm");
  EXPECT_EQ(FindClass("tTestPackageForm"), nullptr) << "names compare exactly";
  {
    QWidget parent;
    // The parent owns the form and deletes it at the end of the block, while the package that
    // holds the form's destructor is still loaded.
    QWidget* form = cls->CreateWidget(&parent);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parent(), &parent);
    EXPECT_STREQ(form->metaObject()->className(), "TTestPackageForm");
  } // forms go before their package

  const ClassRef* helper = FindClass("TTestPackageHelper");
  ASSERT_NE(helper, nullptr);
  // A registered class need not be a widget, so callers have to expect null from CreateWidget.
  EXPECT_EQ(helper->CreateWidget(nullptr), nullptr) << "not a widget class";

  EXPECT_TRUE(FreeModule(second));
  EXPECT_NE(FindClass("TTestPackageForm"), nullptr) << "still loaded once";
  EXPECT_TRUE(FreeModule(first));
  EXPECT_EQ(FindClass("TTestPackageForm"), nullptr);
  EXPECT_EQ(FindClass("TTestPackageHelper"), nullptr) << "dropped even though the package never unregisters it";
  EXPECT_FALSE(FreeModule(first)) << "no longer loaded";

  // Loaded again, the package registers its classes again.
  HMODULE again = LoadModule(kPackage);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(FindClass("TTestPackageForm"), nullptr);
  EXPECT_TRUE(FreeModule(again));
  EXPECT_EQ(FindClass("TTestPackageForm"), nullptr);
}

TEST(Modules, TheRegistryKeepsTheFirstClassOfAName) {
  // The two makers differ only in the object name they set, which later tells whose registration
  // was kept.
  auto makeA = [](QWidget* p) -> QObject* {
    auto* w = new QWidget(p);
    w->setObjectName("A");
    return w;
  };
  auto makeB = [](QWidget* p) -> QObject* {
    auto* w = new QWidget(p);
    w->setObjectName("B");
    return w;
  };
  ASSERT_TRUE(RegisterClass("TSampleForm", makeA, &QWidget::staticMetaObject));
  EXPECT_FALSE(RegisterClass("TSampleForm", makeB));
  EXPECT_FALSE(RegisterClass("", makeB));
  EXPECT_FALSE(RegisterClass("TEmpty", nullptr));
  EXPECT_EQ(FindClass("TEmpty"), nullptr);
  // Created without a parent, so the test has to own the widget itself.
  std::unique_ptr<QWidget> w(FindClass("TSampleForm")->CreateWidget());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->objectName(), "A");
  // Leaves the shared registry as it was found; the second call shows that removing an absent name
  // does no harm.
  UnregisterClass("TSampleForm");
  UnregisterClass("TSampleForm");
  EXPECT_EQ(FindClass("TSampleForm"), nullptr);
}

TEST(Modules, WarmUpsRunOnceEach) {
  using Count = int();
  HMODULE module = LoadModule(kPackage); // its warm-up registered as it was first loaded
  ASSERT_NE(module, nullptr) << LastModuleError().toStdString();
  Count* runs = FindFunction<Count>(module, "cwTestPackageWarmUps");
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ(runs(), 0) << "registered, not run";
  // Static, so the lambdas below can change it without capturing anything.
  static int others = 0;
  RegisterWarmUp([] { ++others; });
  RegisterWarmUp(nullptr);
  // Counts the package's warm-up and the lambda; the null one adds nothing. Any other warm-up
  // still waiting in the process would raise the number.
  EXPECT_EQ(RunWarmUps(), 2);
  EXPECT_EQ(runs(), 1);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(RunWarmUps(), 0) << "each runs once";
  EXPECT_EQ(runs(), 1);
  EXPECT_EQ(others, 1);
  EXPECT_TRUE(FreeModule(module));

  // One taken back before it ran does not run.
  RegisterWarmUp([] { ++others; });
  // Kept in a variable because the same value must be passed to register and unregister. Adding
  // 100 makes a wrong run obvious: others would end at 102, not 2.
  const WarmUp dropped = [] { others += 100; };
  RegisterWarmUp(dropped);
  UnregisterWarmUp(dropped);
  EXPECT_EQ(RunWarmUps(), 1);
  EXPECT_EQ(others, 2);
}
