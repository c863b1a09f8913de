#pragma once
// Fixture program databases for the template tests: the template tables and
// the master strata as the program database holds them.
#include <QString>

namespace programfixture {

// Creates a program database at `path` with every template table and the
// master Strata table. A legacy database lacks the TemplateFence columns that
// later versions added (the cross-section label settings, the slot fonts and
// text placement, the password).
void CreateProgramDatabase(const QString& path, bool legacy = false);

// Number of TemplateFence columns that a legacy database lacks.
constexpr int kLaterFenceColumns = 35;

} // namespace programfixture
