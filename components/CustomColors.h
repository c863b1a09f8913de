#pragma once
// The colour dialogs' sixteen custom colours and the settings' texts of
// them ("ColorA=FFFFFFFF" ... "ColorP=..."): handed to the dialogs before a
// colour is chosen and taken back after. An unset slot shows white, and a
// slot that still shows white stays unset.
#include <QString>
#include <array>

void PutCustomColors(const std::array<QString, 16>& colors);
void TakeCustomColors(std::array<QString, 16>& colors);
