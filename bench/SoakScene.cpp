/*
 * Repeats everything a user can do to the bar for many rounds and checks that the process does not
 * keep growing. MeasureSoak drives the scene through identical rounds, takes a resource snapshot
 * between them and writes the differences as "soak." results. ReportSoak reads those names back,
 * prints them and adds them to the size's JSON, so a name changed in one must be changed in the
 * other. Each round has to leave the scene as it found it, or a difference in state would pass for
 * growth.
 */
#include "bench/SoakScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/ResourceSnapshot.h"
#include "bench/SceneTiming.h"
#include "bench/TitleScene.h"
#include "tests/support/MessagePump.h"

namespace {
// A round at full size; --soak-scale shrinks it for a quick look.
constexpr int kSoakRepaints = 10000;
constexpr int kSoakResizeSteps = 2000;
constexpr int kSoakMenus = 500;
constexpr int kSoakTabSwitches = 1000;
// Not scaled with the round: it bounds how many switches' records pile up, however long the loop
// is.
constexpr int kSoakRecordsKept = 50;
constexpr int kSoakTitleChanges = 1000;
constexpr int kSoakDpiRoundTrips = 100;
} // namespace

void MeasureSoak(const BarSize& size, BenchScene& scene, double soakScale, ResultWriter& out)
{
    // The casts cut fractions off: a scale of 0.25 gives 2500 repaints and 125 menus, while 0.001
    // gives 10 repaints but no menus and no DPI round trips, whose loops are then skipped.
    const int repaints = static_cast<int>(kSoakRepaints * soakScale);
    const int soakSteps = static_cast<int>(kSoakResizeSteps * soakScale);
    const int menus = static_cast<int>(kSoakMenus * soakScale);
    const int switches = static_cast<int>(kSoakTabSwitches * soakScale);
    const int titleChanges = static_cast<int>(kSoakTitleChanges * soakScale);
    const int dpiRoundTrips = static_cast<int>(kSoakDpiRoundTrips * soakScale);
    // Covers all three rounds, the warm-up included, and stays true when no DPI change is made at
    // all.
    bool dpiOk = true;
    // One round. After the loops that change the width, title or DPI, it puts the full width, the
    // fixed title and the size's own scale back, then drops the records.
    const auto soak = [&](int repaintRuns, int resizeSteps, int menuRuns, int tabSwitches, int titleRuns,
                          int dpiRuns) {
        for (int i = 0; i < repaintRuns; ++i)
            scene.Repaint();
        // The steps run from 1 to 200 and start over. At a width of 1000, step 100 is the
        // narrowest with 600 and step 200 is back at 1000; a count that is no multiple of 200
        // stops in between, hence the full-width step after the loop.
        for (int i = 0; i < resizeSteps; ++i)
            scene.ResizeStep(SweepWidth(size.width, 1 + i % kResizeSteps, kResizeSteps));
        scene.ResizeStep(size.width);
        for (int i = 0; i < menuRuns; ++i)
            scene.OpenAndDismissMenu();
        for (int i = 0; i < tabSwitches; ++i) {
            // Alternates between tabs 0 and 1, so that consecutive calls ask for different tabs.
            scene.SwitchTab(i % 2);
            // The recording host keeps every record; keep its own memory out of the figure.
            if (i % kSoakRecordsKept == 0)
                scene.ForgetReceived();
        }
        for (int i = 0; i < titleRuns; ++i)
            scene.SetTitle(kDocumentTitles[i % 2]);
        scene.SetTitle(L"libTitle benchmark");
        const BarSize& other = OtherSize(size);
        for (int i = 0; i < dpiRuns; ++i) {
            double unused = 0;
            // ChangeDpi stands left of the && so that it runs even after an earlier failure; the
            // other way round, one failure would skip the remaining changes and the round would do
            // less work.
            dpiOk = scene.ChangeDpi(other.scale, other.width, other.height, unused) && dpiOk;
            dpiOk = scene.ChangeDpi(size.scale, size.width, size.height, unused) && dpiOk;
            scene.ForgetReceived(); // the records of the requests a change makes
        }
        scene.ForgetReceived();
        // Messages still queued are handled before the snapshot, so that their work counts in the
        // round that caused it.
        testsupport::MessagePump::PumpPending();
    };
    // A first round as large as the measured ones: caches that fill once (the platform's and GDI+'s fonts,
    // the menu, the heap's own growth) are not growth. Then two measured rounds, and the growth is the
    // smaller of the two: a leak grows in every round, while the heap, at 200 %, now and then commits two
    // more pages in one round and none in the rounds after.
    soak(repaints, soakSteps, menus, switches, titleChanges, dpiRoundTrips);
    const ResourceSnapshot start = ResourceSnapshot::Take();
    soak(repaints, soakSteps, menus, switches, titleChanges, dpiRoundTrips);
    const ResourceSnapshot middle = ResourceSnapshot::Take();
    soak(repaints, soakSteps, menus, switches, titleChanges, dpiRoundTrips);
    const ResourceSnapshot end = ResourceSnapshot::Take();
    // Writes the starting level and two differences: counts of 40, 42 and 42 give before 40,
    // round1 2 and round2 0, which ReportSoak takes as a growth of 0.
    const auto rounds = [&](const char* name, double first, double second, double third) {
        out.Add(std::string("soak.") + name + ".before", first);
        out.Add(std::string("soak.") + name + ".round1", second - first);
        out.Add(std::string("soak.") + name + ".round2", third - second);
    };
    rounds("gdi", start.gdiObjects, middle.gdiObjects, end.gdiObjects);
    rounds("user", start.userObjects, middle.userObjects, end.userObjects);
    rounds("private", static_cast<double>(start.privateBytes), static_cast<double>(middle.privateBytes),
           static_cast<double>(end.privateBytes));
    out.Add("soak.repaints", repaints);
    out.Add("soak.resizes", soakSteps);
    out.Add("soak.menus", menus);
    out.Add("soak.tabs", switches);
    out.Add("soak.titles", titleChanges);
    out.Add("soak.dpiRoundTrips", dpiRoundTrips);
    out.Add("soak.dpiCarriedOut", dpiOk ? 1 : 0);
}

// Returns false just when DPI changes were asked for and not carried out. Growth is printed and
// written to the JSON but does not affect the result, so judging it is left to the reader or
// caller.
bool ReportSoak(const BarSize& size, Results& results, std::ostream& json)
{
    // Growth over a round: the smaller of the two measured rounds'.
    const auto growth = [&](const char* name) {
        // The minimum keeps its sign: a round that gave memory back makes the growth negative.
        const std::string key = std::string("soak.") + name;
        return std::min(results[key + ".round1"].median, results[key + ".round2"].median);
    };
    const double gdi = growth("gdi");
    const double windows = growth("user");
    const double privateBytes = growth("private");
    std::printf("%-18s soak, per round of %g repaints, %g resizes, %g menus, %g tab switches, %g title changes "
                "and %g DPI round trips (the smaller of two rounds after one to warm up): GDI objects %+g, "
                "windows of this thread %+g, private bytes %+g (of %g; the two rounds %+g and %+g)\n",
                Label(size).c_str(), results["soak.repaints"].median, results["soak.resizes"].median,
                results["soak.menus"].median, results["soak.tabs"].median, results["soak.titles"].median,
                results["soak.dpiRoundTrips"].median, gdi, windows, privateBytes,
                results["soak.private.before"].median, results["soak.private.round1"].median,
                results["soak.private.round2"].median);
    bool ok = true;
    // Without the first condition, a round scaled down to no DPI trips, or results without a soak,
    // would be reported as a failure.
    if (results["soak.dpiRoundTrips"].median > 0 && results["soak.dpiCarriedOut"].median <= 0) {
        std::fprintf(stderr, "TitleBench: LIBTITLE_COMMAND_DPI_CHANGED was not carried out at %s\n",
                     Label(size).c_str());
        ok = false;
    }
    // Starts with a comma and closes its own braces alone, so it must be written inside an object
    // that already has a member. The menu.entered flag is not written by MeasureSoak; if it is
    // absent, it reads as false.
    json << ",\n      \"soak\": {\"repaints\": " << results["soak.repaints"].median
         << ", \"resizes\": " << results["soak.resizes"].median << ", \"menus\": " << results["soak.menus"].median
         << ", \"tabSwitches\": " << results["soak.tabs"].median
         << ", \"titleChanges\": " << results["soak.titles"].median
         << ", \"dpiRoundTrips\": " << results["soak.dpiRoundTrips"].median << ", \"gdiGrowth\": " << gdi
         << ", \"threadWindowGrowth\": " << windows
         << ", \"privateBytesBefore\": " << results["soak.private.before"].median
         << ", \"privateBytesGrowth\": " << privateBytes
         << ", \"privateBytesGrowthRounds\": [" << results["soak.private.round1"].median << ", "
         << results["soak.private.round2"].median << "]"
         << ", \"menuEntered\": " << (results["menu.entered"].median > 0 ? "true" : "false") << "}";
    return ok;
}
