#pragma once
// The unit-selection commands and the document's destination text, written against the link so
// that the document only forwards its commands here and the frame supplies the pane refresh.
#include <QString>
#include <functional>

#include "platform/WinTypes.h"
#include "resources/ids.h"

class QWidget;
class CUnitLink;

using RefreshDestinationPane = std::function<void()>;

// ID_COMM_SETTINGS, "&Communication Settings...": the settings dialog, then the pane is refreshed whatever the result.
void OnCommunicationSettings(CUnitLink& link, QWidget* mainWindow, const RefreshDestinationPane& refresh);
// ID_SELECT_SLOT, "Select slot...": the Select slot dialog, then the pane is refreshed.
void OnSelectSlot(CUnitLink& link, const RefreshDestinationPane& refresh);
// ID_SPECIFY_STATION, "&Specify Station No...": the station dialog; the pane is refreshed only when a station was chosen.
void OnSpecifyStation(CUnitLink& link, QWidget* mainWindow, const RefreshDestinationPane& refresh);

// The document's destination text: initialises the library without connecting (reporting a
// failure only when asked) and gives the link's destination, or "Not exist".
QString GetDocumentDestinationText(CUnitLink& link, QWidget* mainWindow, BOOL report);
// The text of the parameter-status bar's destination pane.
QString DestinationPaneText(const QString& destination);
