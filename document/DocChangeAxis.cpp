/*
 * Lets the Change axis procedure work on a document. Run passes the document's axis configuration
 * and this object as host, and the overrides forward to the document's rows, parameters, column
 * widths and views. The document is held by reference and must outlive this object.
 */
#include "document/DocChangeAxis.h"

#include "document/VelmoraDoc.h"

ChangeAxisResult CDocChangeAxis::Run() { return ChangeAxis(m_doc.m_axisConfig, *this); }

int CDocChangeAxis::RunAxisSetup(AxisConfig& config) {
    // Without the interactive setup (the command line) there is nothing to choose: Cancel.
    return m_doc.Hooks().axisSetup ? m_doc.Hooks().axisSetup(config, AxisSetupMode::Change) : -1;
}

int CDocChangeAxis::GetRowCount() const { return m_doc.GetRowCount(); }

CPosData* CDocChangeAxis::GetRow(int index) { return m_doc.GetRow(index); }

void CDocChangeAxis::ResetAxisParams(std::uint32_t axisMask) { m_doc.m_params.InitializeAxes(axisMask); }

void CDocChangeAxis::EmptyParamColumnWidths() { m_doc.m_paramColumnWidths.clear(); }

void CDocChangeAxis::SetModified() { m_doc.SetModifiedFlag(true); }

void CDocChangeAxis::RefreshAllViews() { m_doc.UpdateAllViews(nullptr, -1); }
