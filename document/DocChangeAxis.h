#pragma once
// The document's side of Change axis: its rows, parameters and views as the procedure needs them.
#include "model/ChangeAxis.h"

class CVelmoraDoc;

class CDocChangeAxis : public ChangeAxisHost {
public:
    explicit CDocChangeAxis(CVelmoraDoc& doc) : m_doc(doc) {}

    // Runs Change axis on the document's configuration.
    ChangeAxisResult Run();

    int RunAxisSetup(AxisConfig& config) override;
    int GetRowCount() const override;
    CPosData* GetRow(int index) override;
    void ResetAxisParams(std::uint32_t axisMask) override;
    void EmptyParamColumnWidths() override;
    void SetModified() override;
    void RefreshAllViews() override;

private:
    CVelmoraDoc& m_doc;
};
