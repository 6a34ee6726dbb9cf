#pragma once
// Projects the dry-run tests share.
#include "document/VelmoraDoc.h"
#include "model/ParamId.h"

// Group A of axes 1 and 2: table 1 (C) to (1000, 0), table 2 (P) by (0, +1000), table 3 (E)
// back to (0, 0); speed 1000 and ramps of 100 ms throughout.
inline void MakeThreeTableGroup(CVelmoraDoc& doc) {
    doc.OnNewDocument();
    doc.m_axisConfig.m_nCount = 1;
    doc.m_axisConfig.m_entries = {MakeGroupEntry(1, 2, 0x3)};
    const struct {
        int control, absInc;
        std::int64_t x, y;
    } tables[] = {{2, 1, 1000, 0}, {1, 0, 0, 1000}, {0, 1, 0, 0}};
    for (int t = 0; t < 3; ++t) {
        for (int k = 0; k < 2; ++k) {
            doc.GetRow(t)->SetControlMethod(k, std::uint8_t(tables[t].control));
            doc.GetRow(t)->SetAbsInc(k, std::int8_t(tables[t].absInc));
        }
        doc.GetRow(t)->SetMovement(0, tables[t].x);
        doc.GetRow(t)->SetMovement(1, tables[t].y);
    }
}

// The same with software limits at +-1500 and table 2 going to x = 2000: the unit refuses it.
inline void MakeGroupCrossingItsSoftwareLimit(CVelmoraDoc& doc) {
    MakeThreeTableGroup(doc);
    for (int axis = 0; axis < 2; ++axis) {
        doc.m_params.SetParamValue(ParamSoftLimitPositioning, axis, 1);
        doc.m_params.SetParamValue(ParamSoftLimitUpper, axis, 1500);
        doc.m_params.SetParamValue(ParamSoftLimitLower, axis, -1500);
    }
    doc.GetRow(1)->SetMovement(0, 1000);
}
