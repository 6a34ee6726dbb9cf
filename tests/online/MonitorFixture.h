#pragma once
// The monitors in front of a simulated unit of the test's own: the real unit link to it, a
// recorder of every access the monitors make (with words it shows instead of the unit's, a hook
// that may change what a read gives, and a gate that holds reads back), and a host whose clock
// moves only when told. Values a test sets go through the recorder, so that they hold whatever the
// simulated unit itself writes into its monitor words.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "ScriptedResponder.h"
#include "document/VelmoraApp.h"
#include "link/UnitLink.h"
#include "linklib/LinkSettings.h"
#include "linklib/SimUnits.h"
#include "model/AxisGroupSet.h"
#include "online/MonitorEngine.h"
#include "online/MonitorLink.h"
#include "resources/ProgramResources.h"
#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"
#include "unitsim/UnitWords.h"

struct Access {
    char kind;  // 'R' or 'W'
    UINT offset;
    UINT count;
    WORD value;  // the word written
    friend bool operator==(const Access&, const Access&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Access& a) {
    return os << a.kind << " 0x" << std::hex << a.offset << std::dec << " x" << a.count;
}

inline Access Read(UINT offset, UINT count = 1) { return {'R', offset, count, 0}; }

class RecordingLink : public MonitorLink {
public:
    explicit RecordingLink(MonitorLink& inner) : m_inner(inner) {}

    // Changes what a successful read gives (called on the reading thread).
    std::function<void(UINT offset, UINT count, WORD* words)> alter;

    int ReadWords(UINT offset, UINT count, WORD* words) override {
        WaitAtGate();
        {
            std::lock_guard lock(m_mutex);
            m_accesses.push_back(Read(offset, count));
        }
        const int rc = m_inner.ReadWords(offset, count, words);
        if (rc != 0)
            return rc;
        {
            std::lock_guard lock(m_mutex);
            for (auto it = m_shown.lower_bound(offset); it != m_shown.end() && it->first < offset + 2 * count; ++it)
                words[(it->first - offset) / 2] = it->second;
        }
        if (alter)
            alter(offset, count, words);
        return rc;
    }
    // Reads of the word at this byte offset give value from now on.
    void Show(UINT offset, WORD value) {
        std::lock_guard lock(m_mutex);
        m_shown[offset] = value;
    }
    int WriteClearRequest(BYTE bits, BOOL errorSide) override {
        {
            std::lock_guard lock(m_mutex);
            m_accesses.push_back({'W', errorSide ? 0x222u : 0x352u, 1, bits});
        }
        return m_inner.WriteClearRequest(bits, errorSide);
    }
    QString FormatError(int code) override { return m_inner.FormatError(code); }

    std::vector<Access> Take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_accesses, {});
    }
    // Reads wait while the gate is closed; Entered() tells that one is waiting.
    void CloseGate() {
        std::lock_guard lock(m_mutex);
        m_gateOpen = false;
    }
    void OpenGate() {
        {
            std::lock_guard lock(m_mutex);
            m_gateOpen = true;
        }
        m_signal.notify_all();
    }
    bool WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        return m_signal.wait_for(lock, std::chrono::seconds(10), [this] { return m_held > 0; });
    }

private:
    void WaitAtGate() {
        std::unique_lock lock(m_mutex);
        if (m_gateOpen)
            return;
        ++m_held;
        m_signal.notify_all();
        m_signal.wait(lock, [this] { return m_gateOpen; });
        --m_held;
    }

    MonitorLink& m_inner;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::vector<Access> m_accesses;
    std::map<UINT, WORD> m_shown;
    bool m_gateOpen = true;
    int m_held = 0;
};

// Timer, posted calls and clock of the engine, all moved by the test.
class ManualMonitorHost : public MonitorHost {
public:
    // How far the clock moves each time a wait handles events; and what else happens then.
    int pumpAdvanceMs = 10;
    std::function<void()> onPump;
    int pumps = 0;
    std::vector<bool> cursorChanges;

    void Arm(int ms, std::function<void()> tick) override {
        m_due = m_now + ms;
        m_tick = std::move(tick);
    }
    void Disarm() override { m_tick = nullptr; }
    void Post(std::function<void()> call) override {
        {
            std::lock_guard lock(m_mutex);
            m_posted.push_back(std::move(call));
        }
        m_signal.notify_all();
    }
    void Pump() override {
        ++pumps;
        m_now += pumpAdvanceMs;
        RunPosted();
        if (onPump)
            onPump();
    }
    void SetWaitCursor(bool on) override { cursorChanges.push_back(on); }
    std::int64_t NowMs() override { return m_now; }

    bool Armed() const { return m_tick != nullptr; }
    std::int64_t Due() const { return m_due; }
    std::int64_t Now() const { return m_now; }
    // Moves the clock; the timer fires when its time has come.
    void Advance(std::int64_t ms) {
        m_now += ms;
        if (m_tick && m_now >= m_due)
            std::exchange(m_tick, nullptr)();
    }
    // Runs what the workers posted so far.
    void RunPosted() {
        std::deque<std::function<void()>> calls;
        {
            std::lock_guard lock(m_mutex);
            calls.swap(m_posted);
        }
        for (auto& call : calls)
            call();
    }
    // Waits for a worker's post and runs it.
    bool WaitPosted() {
        {
            std::unique_lock lock(m_mutex);
            if (!m_signal.wait_for(lock, std::chrono::seconds(10), [this] { return !m_posted.empty(); }))
                return false;
        }
        RunPosted();
        return true;
    }
    // One whole cycle: the timer fires, the worker runs, its end is handled.
    bool RunCycle() {
        if (!Armed())
            return false;
        Advance(m_due - m_now);
        return WaitPosted();
    }

private:
    std::int64_t m_now = 0;
    std::int64_t m_due = 0;
    std::function<void()> m_tick;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::deque<std::function<void()>> m_posted;
};

inline CAxisGroupSet IndependentAxes(int count) {
    CAxisGroupSet set;
    for (int a = 0; a < count; ++a)
        set.Add(0, a);
    return set;
}

// Group A of axes 1 and 2, then the other axes alone: the column order puts the group first.
inline CAxisGroupSet EightAxes() {
    CAxisGroupSet set;
    set.Add(1, 0);
    set.Add(1, 1);
    for (int a = 2; a < 8; ++a)
        set.Add(0, a);
    return set;
}

struct MonitorFixture : ::testing::Test {
    CVelmoraApp app;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<CSimUnit> unit;
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    CUnitLink unitLink;
    std::unique_ptr<CUnitMonitorLink> monitorLink;
    std::unique_ptr<RecordingLink> link;
    ManualMonitorHost host;

    MonitorFixture() { InstallProgramResources(); }

    void SetUp() override { UseUnit({}); }
    void TearDown() override {
        unitLink.Close();
        linklib::ResetSimUnits();
    }

    // The unit that the default settings reach, and the link opened on it.
    void UseUnit(SimUnitConfig config) {
        unitLink.Close();
        linklib::ResetSimUnits();
        unit = std::make_shared<CSimUnit>(config, clock);
        linklib::InstallSimUnit(*LinkSettings::Parse(""), unit);
        ASSERT_EQ(unitLink.Open(nullptr, 1, 0, 0), 0);
        monitorLink = std::make_unique<CUnitMonitorLink>(unitLink);
        link = std::make_unique<RecordingLink>(*monitorLink);
    }

    // What the monitors read from now on: a word, a word of an axis's monitor block, a text.
    void ShowWord(UINT offset, WORD value) { link->Show(offset, value); }
    void ShowMonitor(int axis, UINT word, WORD value) { ShowWord(unitwords::MonitorBlock(axis) + 2 * word, value); }
    void ShowText(int axis, int text, const QByteArray& bytes) {
        for (int i = 0; i < 8; ++i) {
            const auto hi = std::uint8_t(2 * i < bytes.size() ? bytes[2 * i] : 0);
            const auto lo = std::uint8_t(2 * i + 1 < bytes.size() ? bytes[2 * i + 1] : 0);
            ShowWord(unitwords::AxisText(axis, text) + 2 * UINT(i), WORD(hi << 8 | lo));
        }
    }
};
