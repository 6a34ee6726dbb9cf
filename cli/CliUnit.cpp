#include "cli/CliUnit.h"

#include "model/DataCheck.h"

#include "cli/CliOutput.h"
#include "link/FromWrite.h"
#include "document/DocTransfer.h"
#include "link/Transfer.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkLibrary.h"
#include "linklib/LinkSettings.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// The settings dialog as the command line answers it: with the settings it was given.
class GivenSettings : public LinkDialogProvider {
public:
    GivenSettings(std::string settings, std::uint16_t station) : m_settings(std::move(settings)), m_station(station) {}
    int SettingsDialog(LinkSettingsRequest& request) override {
        request.settings = m_settings;
        request.station = m_station;
        return 1;
    }
    int StationDialog(LinkStationRequest&) override { return 2; }

private:
    std::string m_settings;
    std::uint16_t m_station;
};

}  // namespace

int CliResponder::message(const MessageRequest& request) {
    const UINT buttons = request.flags & MB_TYPEMASK;
    const UINT icon = request.flags & MB_ICONMASK;
    if (icon == MB_ICONINFORMATION || icon == MB_ICONQUESTION)
        PrintOut(request.text);
    else
        PrintError(request.text);
    if (request.text == Resources::LoadString(IDS_UPLOAD_KEEP_COMMENTS))
        return keepComments ? IDYES : IDNO;
    switch (buttons) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_OKCANCEL:
    default: return IDOK;
    }
}

CliUnitSession::CliUnitSession() = default;
CliUnitSession::~CliUnitSession() = default;

bool CliUnitSession::UseSettings(const QString& settings) {
    const std::string text = settings.toStdString();
    const std::optional<LinkSettings> parsed = LinkSettings::Parse(text);
    if (!parsed || text.size() >= linklib::kSettingsBytes) {
        PrintError(QStringLiteral("velmora-cli: --unit '%1' is not a unit (sim[:...] or tcp:HOST:PORT)").arg(settings));
        return false;
    }
    const bool sim = parsed->kind == LinkSettings::Kind::Sim;
    GivenSettings given(text, sim ? parsed->unitStation : 0);
    m_link.SetWindows({.libraryDialogs = &given});
    const int result = m_link.CommunicationSettings(nullptr);
    m_link.SetWindows({});
    if (result != 1) {
        PrintError(QStringLiteral("velmora-cli: the link library cannot be initialised"));
        return false;
    }
    m_link.SetSlot(sim ? parsed->unitSlot : 0);
    return true;
}

UnitCommandHooks CliUnitSession::Hooks(CVelmoraDoc* doc, const DownloadChoice& choice) {
    UnitCommandHooks hooks;
    hooks.checkData = [](CVelmoraDoc& checked) {
        // The download refuses what `check` reports, with the same text.
        const DataCheckResult result = CheckData(checked.Content());
        if (!result.passed())
            PrintError(DataCheckText(checked.Content(), result));
        return result.passed();
    };
    hooks.chooseDownload = [choice](DownloadChoice& chosen) {
        chosen = choice;
        return IDOK;
    };
    hooks.runTransfer = [this, doc](int mode, ConfigDataSet* target) {
        TransferProgress progress;
        switch (mode) {
        case TRANSFER_MODE_DOWNLOAD: return doc ? DownloadToUnit(m_link, *doc, progress) : 3;
        case TRANSFER_MODE_UPLOAD: return doc ? UploadIntoDocument(m_link, *doc, progress) : 3;
        default: return target ? UploadFromUnit(m_link, *target, progress) : 0;
        }
    };
    hooks.waitFromWrite = [this] { return WaitForFromWrite(m_link); };
    hooks.followWithWriteFrom = [this] { m_bWriteFromFollows = true; };
    return hooks;
}
