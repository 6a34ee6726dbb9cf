#pragma once
// What the document asks of the program's windows, handed in once by the program's wiring. An
// empty hook is a program without windows: the command does nothing or answers Cancel.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "link/UnitSelection.h"
#include "model/AxisConfig.h"
#include "model/AxisSetup.h"

class CAxisGroupSet;
class CParamSet;
class QWidget;

// What the "File property" dialog shows and gives back.
struct FileProperties {
    QString m_strFilePath;
    QString m_strCreator;
    QString m_strComment;
    QString m_strDate;
};

struct DocumentHooks {
    // Runs the interactive axis setup on config; returns its entry count, or below 1 on Cancel.
    std::function<int(AxisConfig& config, AxisSetupMode mode)> axisSetup;
    // Runs the "File property" dialog; false on Cancel.
    std::function<bool(FileProperties& properties)> fileProperty;
    // Shows the "Result of verification" dialog: target, mode (0 file, 1 unit), differing stages
    // and every difference, one line each.
    std::function<void(const QString& target, int mode, int mask, const QStringList& details)> verifyResult;
    // Runs the "Parameter settings" dialog on a copy of the parameters; it rewrites the column
    // widths whatever the outcome. False on Cancel.
    std::function<bool(const CAxisGroupSet& axes, CParamSet& params, std::vector<std::uint16_t>* columnWidths,
                       bool checkOnOpen)>
        paramSettings;
    // Makes a table's line the selection on the sheet of entry in the positioning view.
    std::function<void(AxisEntry entry, int table)> showPositionLine;
    // The owner of the link's dialogs, and the refresh of the frame's destination pane.
    QWidget* mainWindow = nullptr;
    RefreshDestinationPane refreshDestinationPane;
};
