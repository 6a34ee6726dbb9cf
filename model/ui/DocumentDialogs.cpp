/*
 * Fills the document's callback members with functions that open the axis setup, file property and
 * parameter dialogs. Each callback passes on the data it is given and returns the dialog's result
 * to the document.
 */
#include "model/ui/DocumentDialogs.h"

#include <QPointer>

#include "editors/ui/AxisSetupUi.h"
#include "editors/ui/ParamSettingsDlg.h"
#include "document/VelmoraDoc.h"
#include "model/ui/CheckCommands.h"
#include "model/ui/FilePropertyDlg.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

void InstallDocumentDialogs(CVelmoraDoc& doc, QWidget* parent) {
    // The callbacks are stored and may run much later. Each holds its own QPointer copy, which
    // reads as null once the window is gone, so a dialog then opens without a parent.
    const QPointer<QWidget> owner(parent);
    doc.m_axisSetup = [owner](AxisConfig& config, AxisSetupMode mode) {
        return RunAxisSetupDialogs(config, mode, owner.data());
    };
    doc.m_filePropertyDialog = [owner](FileProperties& properties) {
        CFilePropertyDlg dlg(owner.data());
        dlg.SetFilePath(properties.m_strFilePath);
        dlg.SetCreator(properties.m_strCreator);
        dlg.SetComment(properties.m_strComment);
        dlg.SetDate(properties.m_strDate);
        // Cancel leaves properties as they were. After OK only the creator and the comment are
        // copied back, because the path and the date cannot be edited.
        if (ExecModalDialog(&dlg, IDD_FILE_PROPERTY) != IDOK)
            return false;
        properties.m_strCreator = dlg.GetCreator();
        properties.m_strComment = dlg.GetComment();
        return true;
    };
    doc.m_paramSettingsDialog = [owner](const CAxisGroupSet& axes, CParamSet& params,
                                        std::vector<std::uint16_t>* columnWidths, bool checkOnOpen) {
        return RunParamSettingsDialog(axes, params, columnWidths, checkOnOpen, owner.data());
    };
    InstallCheckCommands(doc, parent);
}
