/*
 * Seeds each dialog from its request, runs it modally and copies the answers back only after IDOK,
 * so a cancelled request keeps the values it came with.
 */
#include "linklib/ui/WidgetLinkDialogs.h"

#include "linklib/ui/LinkSettingsDlg.h"
#include "linklib/ui/StationDlg.h"
#include "platform/WinTypes.h"
#include "platform/ui/ModalDialog.h"

int WidgetLinkDialogs::SettingsDialog(LinkSettingsRequest& request) {
    CLinkSettingsDlg dialog(request.owner, QString::fromStdString(request.settings), request.station);
    // Any result other than IDOK is reported to the caller as IDCANCEL.
    if (ExecModalDialog(&dialog, linklib::kSettingsDialogId) != IDOK)
        return IDCANCEL;
    request.settings = dialog.SettingsText().toStdString();
    request.station = dialog.Station();
    return IDOK;
}

int WidgetLinkDialogs::StationDialog(LinkStationRequest& request) {
    CStationDlg dialog(request.owner, request.station);
    if (ExecModalDialog(&dialog, linklib::kStationDialogId) != IDOK)
        return IDCANCEL;
    request.station = dialog.Station();
    return IDOK;
}
