#pragma once
// One sheet of a grid: its lines, its columns, and the view state remembered for it.
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "velgrid/ColumnProp.h"
#include "velgrid/Export.h"
#include "velgrid/GridTypes.h"
#include "velgrid/LineProp.h"

class VELGRID_API CSheetObj {
public:
    explicit CSheetObj(std::string name = std::string()) : m_strName(std::move(name)) {}

    // While the mouse drags the selection may be unnormalized; readers normalize it.
    CRect m_rcSel;
    CPoint m_ptCursor;
    std::string m_strName;
    // Lines are held by value: a grid of 600 lines then costs one allocation per line text.
    // A CLineProp pointer stays valid until the next line insertion or removal of its sheet.
    std::vector<CLineProp> m_lines;
    // Columns are referenced by the column header, so their addresses must stay put.
    std::vector<std::unique_ptr<CColumnProp>> m_columns;
    int m_nTopLine = 0;
    int m_nLineCount = 0;
    int m_nScrollX = 0;
    DWORD m_dwData = 0;
};
