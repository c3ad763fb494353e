#pragma once
// The title's cost: a new title against a full repaint, and resize steps and repaints with a long title
// against a short one.
#include <ostream>
#include <string>

#include "bench/BarSize.h"
#include "bench/BenchScene.h"
#include "bench/ResultFile.h"

// Two titles of a document application, set in turns.
extern const wchar_t* const kDocumentTitles[2];

// A new title, against a full repaint, in turns; the bar's own title set back after.
void MeasureTitleChanges(BenchScene& scene, ResultWriter& out);
// Child: a resize sweep with a title of `characters` characters, per step, after a few steps' warm-up.
int RunTitleSweep(const BarSize& size, int characters, const std::string& resultFile);
// Parent: a child of a short title and one of a long title, their line in the table and their JSON.
void ReportLongTitle(const BarSize& size, std::ostream& json);
// Parent: false, and says so, when the runs' title changes were not carried out.
bool TitleChangesCarriedOut(const BarSize& size, Results& results);
