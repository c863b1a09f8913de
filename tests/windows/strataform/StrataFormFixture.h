#pragma once
// Small project, program and master-list databases holding only the tables
// the strata dialogs read, and helpers to build strata.
#include "Database.h"
#include "Dialogs.h"
#include "StrataRecords.h"
#include "model/DatabaseSchema.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace sftest {

// A database file with the named tables of one of the shipped schemas.
std::unique_ptr<plat::Database> MakeDb(const std::vector<schema::TableDef>& all, const QStringList& tables);

struct Databases {
  std::unique_ptr<plat::Database> project;  // table Strata
  std::unique_ptr<plat::Database> program;  // table Strata (master strata)
  std::unique_ptr<plat::Database> master;   // table LibraryDescriptions
  Databases();
};

// A row of a Strata table with the given look.
void AddDefinition(plat::Database& db, const QString& name, int type = 0, int color1 = 0, int color2 = 0xFFFFFF,
                   int pattern = 1, const QString& library = "USCS", double stretch = 1.0, bool curveFit = true,
                   bool multiple = false, const QString& description = QString());

MyPoint Pt(double x, double y);
StrataStruct Stratum(const QString& name, StrataKind kind = StrataStruct::Layer, bool hidden = false);
// A segment with own top and bottom points.
TFullBoundary Segment(std::vector<MyPoint> top, std::vector<MyPoint> bottom = {});

// Records every message box and answers with the given code (IDOK by default).
struct MessageLog {
  std::vector<plat::MessageRequest> seen;
  std::vector<int> answers;  // used in order; IDOK after they run out
  plat::MessageAnswerer Answerer() {
    return [this](const plat::MessageRequest& r) {
      seen.push_back(r);
      if (!answers.empty()) {
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
      }
      return int(plat::IDOK);
    };
  }
  QStringList Texts() const {
    QStringList t;
    for (const auto& r : seen) t << r.text;
    return t;
  }
};

} // namespace sftest
