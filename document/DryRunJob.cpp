/*
 * Runs the document's tables on a simulated unit and gathers the outcome in m_data. The
 * constructor lays out the traces and predicts each entry's chain of tables, Prepare downloads the
 * project and starts the entries, and Run then advances the unit in slices. Each step delivers its
 * row first and its errors after it. Until Prepare succeeds there is no m_run, and Run, IsOver,
 * Result and Progress all treat that as a job with nothing to do.
 */
#include "document/DryRunJob.h"

#include <QString>
#include <algorithm>

#include "document/VelmoraDoc.h"
#include "link/Transfer.h"
#include "link/UnitLink.h"
#include "linklib/FixedLinkSettings.h"
#include "linklib/LinkSettings.h"
#include "linklib/SimUnits.h"
#include "platform/WinTypes.h"
#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"
#include "unitsim/UnitWords.h"

namespace {

// A station and slot nobody is given by the settings dialog's defaults: the dry run's unit sits
// there while it takes its download, and what sat there before is put back.
constexpr std::uint16_t kDryRunStation = 0xFFFF;
constexpr std::uint8_t kDryRunSlot = 0xFF;

int DownloadOverLink(CUnitLink& link, const CVelmoraDoc& doc) {
    // A failed Open returns at once; after a successful one, Close is reached whether or not the
    // transfer works.
    if (const int rc = link.Open(nullptr, 0, 0, 0))
        return rc;
    TransferProgress progress;
    // Sends tables 1 to kPosRowCount, whatever download range the document has stored, since the
    // run may jump to a table outside that range.
    int rc = DownloadToUnit(link, doc.Content(), DownloadPlan{DOWNLOAD_WITH_TABLES, 1, kPosRowCount}, progress);
    if (rc == 0) {
        WORD status = 0;
        rc = ConfirmDownload(link, status);
        if (rc == 0 && status != unitwords::kDownloadDone)
            rc = status;
    }
    link.Close();
    return rc;
}

int DownloadIntoUnit(const CVelmoraDoc& doc, const std::shared_ptr<CSimUnit>& unit) {
    LinkSettings settings;
    settings.unitStation = kDryRunStation;
    settings.unitSlot = kDryRunSlot;
    // Remembered before the swap, so the same settings lead to the earlier unit again after
    // success and failure alike.
    const std::shared_ptr<CSimUnit> previous = linklib::SimUnitFor(settings);
    linklib::InstallSimUnit(settings, unit);
    CUnitLink link;
    FixedLinkSettings given(settings.ToText().toStdString(), kDryRunStation);
    link.SetWindows({.libraryDialogs = &given});
    int rc = link.CommunicationSettings(nullptr) == 1 ? 0 : -1;
    // The link is declared before the dialogs object and so outlives it; the pointer is taken back
    // while the object still exists.
    link.SetWindows({});
    if (rc == 0) {
        link.SetSlot(kDryRunSlot);
        rc = DownloadOverLink(link, doc);
    }
    linklib::InstallSimUnit(settings, previous);
    return rc;
}

std::vector<int> EntryAxes(AxisEntry word) {
    std::vector<int> axes;
    for (int k = 0; k < kMaxAxes; ++k) {
        if (EntryMask(word) & (1u << k))
            axes.push_back(k);
    }
    return axes;
}

}  // namespace

// Table numbers start at 1 and rows at 0. If row 1 has no jump, row 2 jumps to 5 and row 5 has
// control method 0, a start at 1 gives 1, 2, 5: the end point itself belongs to the chain. A start
// outside the table range gives an empty chain too.
std::vector<int> TableChain(const CVelmoraDoc& doc, AxisIndex leadAxis, int start) {
    std::vector<int> chain;
    std::vector<bool> seen(std::size_t(kPosRowCount) + 1, false);
    int table = start;
    while (table >= 1 && table <= doc.GetRowCount() && table <= kPosRowCount) {
        if (seen[std::size_t(table)])
            return {};
        seen[std::size_t(table)] = true;
        chain.push_back(table);
        const CPosData* row = doc.GetRow(table - 1);
        if (!row || row->GetControlMethod(leadAxis) == 0)
            break;
        const int jump = row->GetJumpTableNo(leadAxis);
        table = jump != 0 ? jump : table + 1;
    }
    return chain;
}

CDryRunJob::CDryRunJob(const CVelmoraDoc& doc, DryRunSetup setup) : m_doc(doc), m_setup(std::move(setup)) {
    std::vector<int> positionDecimals, speedDecimals;
    for (int k = 0; k < kMaxAxes; ++k) {
        positionDecimals.push_back(doc.PositionDecimals(AxisIndex(k)));
        speedDecimals.push_back(doc.SpeedDecimals(AxisIndex(k)));
    }
    // Reads m_setup because setup has been moved from. Traces and chains are both built in the
    // order of the entries, and Progress relies on that when it uses one index for both.
    m_data.Reset(m_setup.entries, positionDecimals, speedDecimals);
    for (AxisEntry word : m_setup.entries)
        m_chains.push_back(TableChain(doc, EntryFirstAxis(word), m_setup.startTable));
}

CDryRunJob::~CDryRunJob() = default;

int CDryRunJob::Prepare() {
    m_clock = std::make_shared<ManualClock>();
    SimUnitConfig config;
    config.station = kDryRunStation;
    config.slot = kDryRunSlot;
    m_unit = std::make_shared<CSimUnit>(config, m_clock);
    // On failure the unit is dropped and m_run stays null, so a later Run returns false.
    if (const int rc = DownloadIntoUnit(m_doc, m_unit)) {
        m_unit.reset();
        return rc;
    }
    SimDryRunOptions options;
    for (AxisEntry word : m_setup.entries)
        options.entries.push_back(EntryAxes(word));
    options.startTable = m_setup.startTable;
    options.ratePercent = m_setup.ratePercent;
    options.stepMs = m_setup.stepMs;
    options.untilMs = m_setup.untilMs;
    // The run works with the same clock the unit was built on, and the members keep both alive for
    // it.
    m_run = std::make_unique<SimDryRun>(*m_unit, *m_clock);
    m_run->Begin(options);
    return 0;
}

bool CDryRunJob::Run(int steps) {
    if (!m_run || m_ended)
        return false;
    for (int n = 0; n < steps; ++n) {
        // Checked before each step, so a cancelled run still goes through End and has its open
        // bands closed.
        if (m_cancelled) {
            End();
            return false;
        }
        const bool more = m_run->Step([this](const SimTraceRow& row) { m_data.Add(row); });
        ++m_steps;
        // Has to follow the step, because AddError takes the position from the row just added.
        SyncErrors();
        if (!more) {
            End();
            return false;
        }
    }
    return true;
}

// m_errorsSeen marks how far the run's error list has been copied, so an error reported in an
// earlier step is not added again.
void CDryRunJob::SyncErrors() {
    const std::vector<SimDryRunError>& errors = m_run->Result().errors;
    for (; m_errorsSeen < errors.size(); ++m_errorsSeen)
        m_data.AddError(errors[m_errorsSeen]);
}

void CDryRunJob::End() {
    m_ended = true;
    m_data.Finish();
}

bool CDryRunJob::IsOver() const { return !m_run || m_ended; }

const SimDryRunResult& CDryRunJob::Result() const {
    // Gives callers a valid reference to an empty result while there is no run.
    static const SimDryRunResult none;
    return m_run ? m_run->Result() : none;
}

double CDryRunJob::Progress() const {
    if (!m_run || m_data.Count() == 0)
        return 0;
    if (m_ended)
        return 1;
    const double byTime = double(m_run->TimeMs()) / double(std::max<std::int64_t>(1, m_setup.untilMs));
    double sum = 0;
    for (std::size_t e = 0; e < m_chains.size(); ++e) {
        const std::vector<int>& chain = m_chains[e];
        const std::vector<DryRunBand>& bands = m_data.Entries()[e].bands;
        if (chain.empty()) {
            sum += byTime;
            continue;
        }
        // The bands passed so far count whole; the active one half.
        const double done = double(std::min(bands.size(), chain.size()));
        // With a chain of 4 tables and 2 bands so far, the entry counts (2 - 0.5) / 4 = 0.375. The
        // min above keeps extra bands from pushing it past the chain's length.
        sum += std::max(0.0, done - 0.5) / double(chain.size());
    }
    // The average over the entries is held at 0.99, so with chains to follow, 1 is reported only
    // after the run has ended.
    return m_chains.empty() ? byTime : std::clamp(sum / double(m_chains.size()), 0.0, 0.99);
}
