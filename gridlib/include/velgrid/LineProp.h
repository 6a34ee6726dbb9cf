#pragma once
// One line of a sheet: its cells as one line text (cells joined by TAB, ended by CR LF).
#include <string>

#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class VELGRID_API CLineProp {
public:
    CLineProp() = default;
    explicit CLineProp(std::string text) : m_strText(std::move(text)) {}

    std::string m_strText;
    DWORD m_dwData = 0;
};
