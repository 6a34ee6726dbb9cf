/*
 * Runs the unit-selection commands on a link and builds the destination text for the pane. Each
 * command calls the link first and the refresh callback afterwards, so the pane is redrawn after
 * the change; an empty callback is skipped.
 */
#include "link/UnitSelection.h"

#include "link/UnitLink.h"
#include "platform/Resources.h"
#include "resources/ids.h"

void OnCommunicationSettings(CUnitLink& link, QWidget* mainWindow, const RefreshDestinationPane& refresh) {
    link.CommunicationSettings(mainWindow);
    if (refresh)
        refresh();
}

void OnSelectSlot(CUnitLink& link, const RefreshDestinationPane& refresh) {
    link.SelectSlot();
    if (refresh)
        refresh();
}

void OnSpecifyStation(CUnitLink& link, QWidget* mainWindow, const RefreshDestinationPane& refresh) {
    if (link.SpecifyStation(mainWindow) == 1 && refresh)
        refresh();
}

QString GetDocumentDestinationText(CUnitLink& link, QWidget* mainWindow, BOOL report) {
    if (link.Open(mainWindow, 0, report, 1) != 0)
        return Resources::LoadString(IDS_NOT_EXIST);
    return link.GetDestinationText();
}

QString DestinationPaneText(const QString& destination) {
    // The destination may hold any text; it is inserted, never read as a format.
    QString format = Resources::LoadString(IDS_PANE_DESTINATION);
    const qsizetype at = format.indexOf(QStringLiteral("%s"));
    if (at < 0)
        return format + destination;
    // Replaces just the first marker's two characters, so a marker inside the destination stays as
    // text: "To %s" with "A%s" gives "To A%s".
    return format.replace(at, 2, destination);
}
