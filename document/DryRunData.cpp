/*
 * Collects the rows of a dry run into one series per traced axis and derives from them the time
 * bands, end points and violations of each entry. Reset lays out the traces, Add appends a row and
 * watches for table changes, AddError ties an error to the latest row, and Finish closes what is
 * still active. The series share their index with m_times, so RowAt and ToCsv can rebuild the rows
 * from them.
 */
#include "document/DryRunData.h"

#include <algorithm>

#include "unitsim/SimAlarms.h"
#include "unitsim/SimTraceCsv.h"

namespace {

bool IsLimitCode(std::uint32_t code) {
    using namespace simalarm;
    return code == kLimitPlus || code == kLimitMinus || code == kSoftLimitUpper || code == kSoftLimitLower;
}

}  // namespace

// The decimals are indexed by axis number, while traces are numbered in the order they are added.
// An entry with mask 1 followed by one with mask 2 gets traces 0 and 1. An axis named by two
// entries gets a trace in each.
void CDryRunData::Reset(const std::vector<AxisEntry>& entries, const std::vector<int>& positionDecimals,
                        const std::vector<int>& speedDecimals) {
    m_times.clear();
    m_axes.clear();
    m_entries.clear();
    m_violations.clear();
    m_finished = false;
    for (AxisEntry word : entries) {
        DryRunEntryTrace entry;
        entry.word = word;
        for (int k = 0; k < kMaxAxes; ++k) {
            if (!(EntryMask(word) & (1u << k)))
                continue;
            DryRunAxisTrace axis;
            axis.axis = k;
            axis.positionDecimals = positionDecimals[std::size_t(k)];
            axis.speedDecimals = speedDecimals[std::size_t(k)];
            entry.traces.push_back(int(m_axes.size()));
            m_axes.push_back(std::move(axis));
        }
        m_entries.push_back(std::move(entry));
    }
}

// Stretches the table's band to the given row and records where the entry's axes stood there. The
// traces must already hold that row, which is why Add appends the values before it looks for table
// changes.
void CDryRunData::CloseTable(DryRunEntryTrace& entry, std::size_t row, int table) {
    if (!entry.bands.empty() && entry.bands.back().table == table)
        entry.bands.back().toMs = m_times[row];
    DryRunPathPoint end;
    end.table = table;
    end.timeMs = m_times[row];
    for (int trace : entry.traces)
        end.position.push_back(m_axes[std::size_t(trace)].position[row]);
    entry.ends.push_back(std::move(end));
}

void CDryRunData::Add(const SimTraceRow& row) {
    const std::size_t at = m_times.size();
    m_times.push_back(row.timeMs);
    const std::size_t n = std::min(row.axes.size(), m_axes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const SimTraceAxis& a = row.axes[i];
        DryRunAxisTrace& t = m_axes[i];
        t.position.push_back(a.position);
        t.speed.push_back(a.speed);
        t.table.push_back(std::uint16_t(a.table));
        t.busy.push_back(a.busy ? 1 : 0);
        t.error.push_back(a.error);
    }
    // The leading axis names the entry's table. A table ends where the next one shows, or where
    // the entry gives up the table word.
    for (DryRunEntryTrace& entry : m_entries) {
        if (entry.traces.empty())
            continue;
        const DryRunAxisTrace& lead = m_axes[std::size_t(entry.traces.front())];
        // With lead tables 0, 1, 1, 2, 0 at 0, 10, 20, 30 and 40 ms, table 1 gets the band 10 to
        // 30 and table 2 the band 30 to 40. Neighbouring bands share the moment of change, and the
        // end point of table 1 takes the positions of the row at 30 ms.
        const int table = lead.table[at];
        const int before = at > 0 ? lead.table[at - 1] : 0;
        if (table == before && !entry.bands.empty() && entry.bands.back().table == table) {
            entry.bands.back().toMs = row.timeMs;
            continue;
        }
        if (before != 0 && at > 0)
            CloseTable(entry, at, before);
        if (table != 0)
            entry.bands.push_back({row.timeMs, row.timeMs, table});
    }
}

void CDryRunData::AddError(const SimDryRunError& error) {
    DryRunViolation v;
    v.timeMs = error.timeMs;
    v.axis = error.axis;
    v.code = error.code;
    v.table = error.table;
    v.limit = IsLimitCode(error.code);
    // The position is that of the last row added, so the row of the error's step has to go in
    // first. If several entries trace the axis, the last one wins; if none does, entry and
    // position stay 0.
    for (std::size_t t = 0; t < m_axes.size(); ++t) {
        if (m_axes[t].axis == error.axis && !m_axes[t].position.empty()) {
            v.position = m_axes[t].position.back();
            v.entry = EntryOfTrace(int(t));
        }
    }
    m_violations.push_back(v);
}

// A second call does nothing, so no end point is recorded twice. Without rows there is nothing to
// close.
void CDryRunData::Finish() {
    if (m_finished || m_times.empty())
        return;
    m_finished = true;
    const std::size_t last = m_times.size() - 1;
    for (DryRunEntryTrace& entry : m_entries) {
        if (entry.traces.empty())
            continue;
        // Add closes a table only when a later row shows a change, so one still active in the last
        // row gets its end here.
        const int table = m_axes[std::size_t(entry.traces.front())].table[last];
        if (table != 0)
            CloseTable(entry, last, table);
    }
}

int CDryRunData::EntryOfTrace(int trace) const {
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        const std::vector<int>& traces = m_entries[e].traces;
        if (std::find(traces.begin(), traces.end(), trace) != traces.end())
            return int(e);
    }
    return 0;
}

std::vector<int> CDryRunData::AxisNumbers() const {
    std::vector<int> axes;
    for (const DryRunAxisTrace& t : m_axes)
        axes.push_back(t.axis);
    return axes;
}

// Puts one step back together from the separate series; i must be below Count().
SimTraceRow CDryRunData::RowAt(std::size_t i) const {
    SimTraceRow row;
    row.timeMs = m_times[i];
    for (const DryRunAxisTrace& t : m_axes)
        row.axes.push_back({t.axis, t.position[i], t.speed[i], t.table[i], t.busy[i] != 0, t.error[i]});
    return row;
}

QByteArray CDryRunData::ToCsv() const {
    QString text = SimTraceCsvHeader(AxisNumbers());
    for (std::size_t i = 0; i < m_times.size(); ++i)
        text += SimTraceCsvLine(RowAt(i));
    return text.toUtf8();
}
