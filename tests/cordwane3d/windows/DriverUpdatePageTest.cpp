// The driver advice's link: the page a site names in the settings, else the
// system's page about graphics drivers.
#include "OpenUrl.h"
#include "RegIniFile.h"
#include "TUpdateDriversForm.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(DriverUpdatePage, TheLinkOpensTheConfiguredPageAndFallsBackWhenTheSettingIsNoAddress) {
  QList<QUrl> opened;
  // This opener records each address and opens nothing. It holds the list by reference, so the
  // previous opener goes back before the assertions, one of which can leave the test early.
  const plat::UrlOpener previous = plat::SetUrlOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  struct Setting {
    void Put(const QString& value) {
      plat::TRegIniFile().WriteString(QStringLiteral("Cordwane3D"), QStringLiteral("DriverUpdatePage"), value);
    }
    // Removes the setting when the test ends, also after a failed ASSERT, so that later tests do
    // not find it.
    ~Setting() { plat::TRegIniFile().DeleteKey(QStringLiteral("Cordwane3D"), QStringLiteral("DriverUpdatePage")); }
  } setting;

  TUpdateDriversForm form;
  // With no setting stored, this click gives the address that the third click must fall back to.
  form.WindowsUpdateClick();
  setting.Put(QStringLiteral("https://drivers.example.org/gpu"));
  form.WindowsUpdateClick();
  setting.Put(QStringLiteral("not an address"));
  form.WindowsUpdateClick();
  plat::SetUrlOpener(previous);

  ASSERT_EQ(opened.size(), 3);
  EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
  EXPECT_FALSE(opened[0].host().contains(QStringLiteral("vorn"))) << opened[0].toString().toStdString();
  EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://drivers.example.org/gpu")));
  EXPECT_EQ(opened[2], opened[0]);
}
