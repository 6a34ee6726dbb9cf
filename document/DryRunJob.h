#pragma once
// A dry run of the document's positioning tables, taken in slices so that a window can show
// its progress and stop it between two steps: the project goes into a simulated unit of its own
// (the download the unit would get), then the chosen entries start at one table and the unit's
// clock moves in fixed steps while every step is collected.
#include <memory>
#include <vector>

#include "document/DryRunData.h"
#include "model/AxisConfig.h"
#include "unitsim/SimDryRun.h"

class CSimUnit;
class CVelmoraDoc;
class ManualClock;

struct DryRunSetup {
    std::vector<AxisEntry> entries;  // the tables to start, in the document's entry order
    int startTable = 1;
    int stepMs = 10;
    int ratePercent = 100;
    std::int64_t untilMs = 3600 * 1000;
};

class CDryRunJob {
public:
    // The document must outlive the job and stay unchanged while it runs.
    CDryRunJob(const CVelmoraDoc& doc, DryRunSetup setup);
    ~CDryRunJob();
    CDryRunJob(const CDryRunJob&) = delete;
    CDryRunJob& operator=(const CDryRunJob&) = delete;

    // Downloads the project and starts the entries: 0, or the failing transfer or link code.
    int Prepare();
    // Runs at most steps steps; false once the run is over (at rest, at the time limit, cancelled
    // or never prepared).
    bool Run(int steps);
    // Honoured before the next step: a Run after it takes none.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }
    bool IsOver() const;
    // 0..1: how far the chain of tables has come, or the time limit where the chain loops.
    double Progress() const;
    std::int64_t StepsTaken() const { return m_steps; }

    const DryRunSetup& Setup() const { return m_setup; }
    const CDryRunData& Data() const { return m_data; }
    const SimDryRunResult& Result() const;

private:
    void SyncErrors();
    void End();

    const CVelmoraDoc& m_doc;
    DryRunSetup m_setup;
    std::vector<std::vector<int>> m_chains;  // per entry: the tables it will run, in order; empty when it loops
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<CSimUnit> m_unit;
    std::unique_ptr<SimDryRun> m_run;
    CDryRunData m_data;
    std::size_t m_errorsSeen = 0;
    std::int64_t m_steps = 0;
    bool m_cancelled = false;
    bool m_ended = false;
};

// The tables a run from start takes, following continuation and jumps up to the first end point;
// empty when the chain comes back to a table it passed (it never ends on its own).
std::vector<int> TableChain(const CVelmoraDoc& doc, AxisIndex leadAxis, int start);
