#pragma once
// The program's one document: the axis configuration, the parameters, the positioning rows and
// the file properties of one project, and the commands that act on the whole project. It holds
// no widgets: the dialogs it needs are given to it as hooks by the program.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/AxisConfig.h"
#include "model/AxisSetup.h"
#include "model/ConfigDataSet.h"
#include "model/ParamSet.h"
#include "model/PosData.h"
#include "model/PosRowText.h"
#include "model/ProjectFile.h"
#include "link/UnitLink.h"
#include "link/UnitSelection.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"

class CAxisGroupSet;
class QWidget;

// What the "File property" dialog shows and gives back.
struct FileProperties {
    QString m_strFilePath;
    QString m_strCreator;
    QString m_strComment;
    QString m_strDate;
};

class CVelmoraDoc : public CDocument, public CCmdTarget {
public:
    // Runs the interactive axis setup on config; returns its entry count, or below 1 on Cancel.
    using AxisSetupHook = std::function<int(AxisConfig& config, AxisSetupMode mode)>;
    // Runs the "File property" dialog; false on Cancel.
    using FilePropertyHook = std::function<bool(FileProperties& properties)>;
    // Shows the "Result of verification" dialog: target, mode (0 file, 1 unit), differing stages.
    using VerifyResultHook = std::function<void(const QString& target, int mode, int mask)>;
    // Runs the "Parameter settings" dialog on a copy of the parameters; it rewrites the column
    // widths whatever the outcome. False on Cancel.
    using ParamSettingsHook = std::function<bool(const CAxisGroupSet& axes, CParamSet& params,
                                                 std::vector<std::uint16_t>* columnWidths, bool checkOnOpen)>;

    CVelmoraDoc();
    ~CVelmoraDoc() override;

    void Reset();

    // The axis configuration.
    int GetUsedAxisCount() const { return ::GetUsedAxisCount(m_axisConfig); }
    int GetUsedAxis(int n) const { return ::GetUsedAxis(m_axisConfig, n); }
    bool IsAxisUsed(AxisIndex index) const { return ::IsAxisUsed(m_axisConfig, index); }
    int EntryAxisCountOf(AxisIndex index) const { return ::EntryAxisCountOf(m_axisConfig, index); }
    int GetGroupAxisCount(int g0, int* position = nullptr) const {
        return ::GetGroupAxisCount(m_axisConfig, g0, position);
    }
    AxisIndex GetGroupAxis(int g0, int n) const { return ::GetGroupAxis(m_axisConfig, g0, n); }
    int NextEntry(int& pos) const { return ::NextEntry(m_axisConfig, pos); }
    void FillAxisGroupSet(CAxisGroupSet& set) const;

    // The positioning rows; row index i is table No. i + 1.
    int GetRowCount() const { return int(m_posList.size()); }
    CPosData* GetRow(int index) const;
    void AppendRow(std::unique_ptr<CPosData> row);
    void DeleteAllRows() { m_posList.clear(); }
    std::string FormatRow(AxisEntry entry, int index) const;
    void ParseRow(AxisEntry entry, int index, std::string_view text);
    // Copies source into the row (null: every slot back to defaults) and refreshes that line.
    bool SetRecord(int index, const CPosData* source);

    // takeComments false keeps the document's row comments (an upload, which brings none).
    void CopyFromDataSet(ConfigDataSet& set, bool takeComments);
    // Bit 0 axis information, bit 1 parameters, bit 2 positioning data differ.
    int CompareWith(const ConfigDataSet& set, bool compareComments) const;

    QString UnitText(AxisIndex axis, bool speed) const;
    int PositionDecimals(AxisIndex axis) const;
    int SpeedDecimals(AxisIndex axis) const;
    RowDecimals DecimalsOf(AxisEntry entry) const;

    const std::string& GetCreator() const { return m_szCreator; }
    const std::string& GetComment() const { return m_szComment; }
    // Cut to 10 and 40 bytes.
    void SetCreator(std::string_view creator);
    void SetComment(std::string_view comment);

    ProjectContent Content() const;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const QString& path) override;
    BOOL OnSaveDocument(const QString& path) override;
    void Serialize(CArchive& ar) override;
    BOOL DoSave(const QString& path, bool replace = true) override;
    BOOL SaveModified() override;

    // Commands.
    void OnFileProperty();
    void OnChangeAxis();
    // checkOnOpen (the data check's way in) puts the cursor on the first value not allowed and
    // says so once the dialog shows. True when the dialog closed with OK.
    bool OnParamSettings(bool checkOnOpen = false);
    void OnVerifyFile();

    AxisConfig m_axisConfig;
    CParamSet m_params;
    PosList m_posList;
    std::string m_szCreator;
    std::string m_szComment;
    int m_nLastFileError = 0;
    CUnitLink m_link;
    std::vector<std::uint16_t> m_paramColumnWidths;
    int m_nDownloadChoice = 2;
    int m_nDownloadFrom = 1;
    int m_nDownloadTo = kPosRowCount;

    AxisSetupHook m_axisSetup;
    FilePropertyHook m_filePropertyDialog;
    VerifyResultHook m_verifyResultDialog;
    ParamSettingsHook m_paramSettingsDialog;
    // Given by the frame: the owner of the link's dialogs and the refresh of its destination pane.
    QWidget* m_pMainWindow = nullptr;
    RefreshDestinationPane m_refreshDestinationPane;

private:
    void RegisterCommands();
    // The save name proposed when no path is given; empty when there is nothing to propose.
    QString ProposedSaveName(bool replace) const;
};

// The document as a project file: written whole or in the chunks of chunkMask; read into the
// document only when the whole file was read.
int SaveProject(QIODevice& file, FileExceptionRecord& ex, const CVelmoraDoc& doc, int chunkMask = kAllChunks);
int LoadProject(QIODevice& file, const QString& path, FileExceptionRecord& ex, ConfigDataSet* target,
                CVelmoraDoc* copyTo);
