#pragma once
// "Tool operation - Teaching": the JOG panel's rows to bring an axis where it should go, then
// Teaching takes its current value into a table of the project (the document only; the
// unit is not written). The table number is kept per axis and proposed next time.
#include <array>

#include "online/MonitorRecords.h"
#include "online/ui/JogPanelDlg.h"

class CVelmoraDoc;

class CTeachingPanelDlg final : public CJogPanelDlg {
public:
    CTeachingPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, CVelmoraDoc& doc, QWidget* parent = nullptr,
                      const PanelSetup& setup = {});
    ~CTeachingPanelDlg() override;

    QString CellText(int row, int column) const override;
    // The table number last entered for an axis (0-based), 0 before any.
    int TeachTableOf(int axis) const { return m_tables[std::size_t(axis)]; }

protected:
    void OnCellAction(BYTE action, const PanelActionInfo& info) override;

private:
    void OnTeaching(const PanelActionInfo& info);

    CVelmoraDoc& m_doc;
    std::array<int, kMonitorAxisCount> m_tables{};
};
