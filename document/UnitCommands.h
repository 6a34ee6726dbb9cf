#pragma once
// The document's online commands: Download to Unit, Upload from Unit, Write to FROM and Verify
// Contents of Unit, with every message they show. The windows they need (the download choice,
// the progress and FROM wait dialogs, the verification result) and the data check come in as
// hooks, so that the program and the command-line program run the same procedures.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/WinTypes.h"

class CUnitLink;
class CVelmoraDoc;
class QWidget;
struct ConfigDataSet;

// Progress dialog modes.
inline constexpr int TRANSFER_MODE_DOWNLOAD = 0;
inline constexpr int TRANSFER_MODE_UPLOAD = 1;
inline constexpr int TRANSFER_MODE_VERIFY = 2;

struct DownloadChoice {
    int kind = 2;
    int first = 1;
    int last = 600;
};

struct UnitCommandHooks {
    QWidget* mainWindow = nullptr;
    // The data check, silent when all is well; false (after its own message) stops the download.
    std::function<bool(CVelmoraDoc& doc)> checkData;
    // The download choice dialog; IDOK with the choice filled in, or IDCANCEL.
    std::function<int(DownloadChoice& choice)> chooseDownload;
    // The transfer in its progress window: DownloadToUnit (mode 0), the upload into the document
    // (mode 1) or into target (mode 2); gives the transfer's code.
    std::function<int(int mode, ConfigDataSet* target)> runTransfer;
    // The FROM wait; IDOK when the unit finished writing.
    std::function<int()> waitFromWrite;
    // Called after a successful download, to have the Write to FROM command follow.
    std::function<void()> followWithWriteFrom;
    // The verification's outcome: target, mode, differing stages and every difference.
    std::function<void(const QString& target, int mode, int mask, const QStringList& details)> showVerifyResult;
    // The wait cursor on (true) and off.
    std::function<void(bool on)> waitCursor;
};

// Each gives 0 when the command did what it was asked, else the failing code (-1 when the user
// declined or a check refused).
int DownloadCommand(CVelmoraDoc& doc, CUnitLink& link, const UnitCommandHooks& hooks);
int UploadCommand(CVelmoraDoc& doc, CUnitLink& link, const UnitCommandHooks& hooks);
int WriteFromCommand(CUnitLink& link, const UnitCommandHooks& hooks);
// mask gets the stages that differ.
int VerifyUnitCommand(CVelmoraDoc& doc, CUnitLink& link, const UnitCommandHooks& hooks, int* mask = nullptr);

// The message of a failed upload or unit verification; empty for a code with none.
QString UploadFailureText(CUnitLink& link, int code);
// The message of a failed download or confirmation; empty for a code with none.
QString DownloadFailureText(CUnitLink& link, int code);
