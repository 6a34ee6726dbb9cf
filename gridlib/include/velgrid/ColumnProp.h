#pragma once
// One column of a sheet: title, width and how its cells are converted and edited.
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "velgrid/Export.h"
#include "velgrid/GridTypes.h"

class VELGRID_API CColumnProp {
public:
    enum class Kind { Text, Numeric, Combo };

    // A column with choices is a combo column whatever its numeric flag says.
    Kind GetKind() const {
        if (!m_comboStrings.empty())
            return Kind::Combo;
        return m_bNumeric ? Kind::Numeric : Kind::Text;
    }
    bool IsNumeric() const { return GetKind() == Kind::Numeric; }
    bool IsCombo() const { return GetKind() == Kind::Combo; }

    DWORD m_dwData = 0;
    int m_nMaxLength = -1;
    std::vector<std::string> m_comboStrings;
    BYTE m_bNumeric = 0;
    BYTE m_nDigits = 7;
    BYTE m_nDecimals = 0;
    std::string m_strDefault;
    int m_nWidth = 0;
    std::string m_strTitle;
    int m_nIndex = -1;
    // Extent in header coordinates (x from the left edge of column 0); empty until laid out.
    CRect m_rcHeader;
};
