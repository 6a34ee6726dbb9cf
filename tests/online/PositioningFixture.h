#pragma once
// A project with interpolation group A (axes 1 and 2) and axis 3 alone, downloaded to the test's
// simulated unit, which is then in tool-operation mode with every servo on. Table 1 of axis 3
// runs C with a dwell to 1000 absolute, table 2 goes back by 500 and ends; table 1 of group A
// goes to (3000, 4000).
#include "MonitorFixture.h"
#include "document/VelmoraDoc.h"
#include "link/Transfer.h"
#include "online/MonitorPolls.h"
#include "platform/Resources.h"
#include "resources/ids.h"

struct PositioningFixture : MonitorFixture {
    CVelmoraDoc doc;
    std::vector<SimAccessRecord> accesses;

    static constexpr int kSingleAxis = 2;

    void SetUp() override {
        MonitorFixture::SetUp();
        FillDocument();
        TransferProgress progress;
        ASSERT_EQ(DownloadToUnit(unitLink, doc.Content(), {DOWNLOAD_WITH_TABLES, 1, 2}, progress), 0);
        unit->SetToolMode(unitwords::kToolModeHeld);
        for (int a = 0; a < 3; ++a)
            ASSERT_EQ(unitLink.SetServo(a, 1), 0);
        const WORD first = 1;
        for (int a = 0; a < 3; ++a)
            ASSERT_EQ(unitLink.WriteWords(unitwords::StartingTable(a), 1, &first, ERR_SILENT), 0);
        unit->SetAccessLog([this](const SimAccessRecord& r) {
            std::lock_guard lock(accessMutex);
            accesses.push_back(r);
        });
    }
    void TearDown() override {
        unit->SetAccessLog({});
        MonitorFixture::TearDown();
    }

    void FillDocument() {
        doc.OnNewDocument();
        doc.m_axisConfig.m_nCount = 2;
        doc.m_axisConfig.m_entries = {};
        doc.m_axisConfig.m_entries[0] = MakeGroupEntry(1, 2, 0x0003);
        doc.m_axisConfig.m_entries[1] = MakeIndependentEntry(kSingleAxis);
        CPosData* first = doc.GetRow(0);
        first->SetControlMethod(kSingleAxis, 2);
        first->SetDwellTime(kSingleAxis, 200);
        first->SetAbsInc(kSingleAxis, 1);
        first->SetMovement(kSingleAxis, 1000);
        CPosData* second = doc.GetRow(1);
        second->SetMovement(kSingleAxis, -500);
        for (int k = 0; k < 2; ++k) {
            first->SetAbsInc(k, 1);
            first->SetMovement(k, 3000 + 1000 * k);
        }
    }
    CAxisGroupSet Axes() const {
        CAxisGroupSet set;
        doc.FillAxisGroupSet(set);
        return set;
    }
    void Run(int ms) {
        clock->Advance(ms);
        unit->CatchUpWithClock();
    }
    std::vector<SimAccessRecord> Writes() {
        std::lock_guard lock(accessMutex);
        std::vector<SimAccessRecord> writes;
        for (const SimAccessRecord& r : accesses)
            if (r.write)
                writes.push_back(r);
        return writes;
    }
    std::vector<UINT> WriteOffsets() {
        std::vector<UINT> offsets;
        for (const SimAccessRecord& r : Writes())
            offsets.push_back(r.byteOffset);
        return offsets;
    }
    void ClearAccesses() {
        std::lock_guard lock(accessMutex);
        accesses.clear();
    }
    // The unit stops answering until its faults are cleared.
    void GoSilent() {
        SimFaults faults;
        faults.silentAfterAccesses = 0;
        unit->SetFaults(faults);
    }
    // The link's Continue/End question answered by answer(n) for its n-th time (from 1), with the
    // unit answering again from then on when the answer says so.
    void AnswerLinkQuestions(std::function<int(int question)> answer) {
        UnitLinkWindows windows;
        windows.commError = [this, answer = std::move(answer)](QWidget*, const QString&) {
            return answer(++questions);
        };
        unitLink.SetWindows(windows);
    }
    int questions = 0;

    // The record a panel's last cycle would hold.
    PanelMonitorRecord Polled() {
        PanelMonitorRecord record;
        const CAxisGroupSet axes = Axes();
        EXPECT_EQ(PollPanelMonitor(*link, axes, record), 0);
        EXPECT_EQ(PollPanelExtras(*link, axes, PanelKind::Positioning, 0, record), 0);
        return record;
    }

    std::mutex accessMutex;
};
