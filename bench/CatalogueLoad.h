#pragma once
// The time libI18n takes to load a catalogue, per byte of the file: the shipped one against hostile
// ones of 1 MiB whose tables name their strings over and over.
#include <ostream>
#include <string>

struct CatalogueLoadFigures {
    bool measured = false;
    double shippedBytes = 0;
    double shippedMicroseconds = 0;       // median of the first translation after a language change
    double sharedMicroseconds = 0;        // every original one shared string
    double overlappingMicroseconds = 0;   // originals overlapping suffixes of one string
    double hostileBytes = 0;
    // (hostile time / hostile bytes) / (shipped time / shipped bytes), the worse of the two kinds.
    double perByteRatio = 0;
};

CatalogueLoadFigures MeasureCatalogueLoad();
// The figures' line in the table.
void PrintCatalogueLoad(const CatalogueLoadFigures& catalogue);
// Measured, printed and added to the JSON; false, and says so, when it could not be measured.
bool ReportCatalogueLoad(std::ostream& json);
