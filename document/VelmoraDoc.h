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
#include "document/DocumentHooks.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"

class CAxisGroupSet;
class QWidget;

class CVelmoraDoc : public CDocument, public CCmdTarget {
public:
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
    // The rows the last CopyFromDataSet replaced, for a reader to fill again.
    PosList TakeSpareRows() {
        PosList rows;
        rows.swap(m_spareRows);
        return rows;
    }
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
    void SetModifiedFlag(bool modified = true) override;
    void SetTitle(const QString& title) override;
    // Told after every setting of the modified flag or the title, so that a window can show them.
    void SetStateObserver(std::function<void()> observer) { m_stateObserver = std::move(observer); }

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

    // The program's windows, handed in by its wiring.
    void SetHooks(DocumentHooks hooks) { m_hooks = std::move(hooks); }
    const DocumentHooks& Hooks() const { return m_hooks; }

private:
    DocumentHooks m_hooks;
    PosList m_spareRows;
    std::function<void()> m_stateObserver;

    void RegisterCommands();
    // The save name proposed when no path is given; empty when there is nothing to propose.
    QString ProposedSaveName(bool replace) const;
};

// The document as a project file: written whole or in the chunks of chunkMask; read into the
// document only when the whole file was read.
int SaveProject(QIODevice& file, FileExceptionRecord& ex, const CVelmoraDoc& doc, int chunkMask = kAllChunks);
int LoadProject(QIODevice& file, const QString& path, FileExceptionRecord& ex, ConfigDataSet* target,
                CVelmoraDoc* copyTo);
