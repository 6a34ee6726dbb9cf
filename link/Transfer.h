#pragma once
// Moving a project between the document and the unit: download of axis information, parameters
// and a range of positioning tables, its completion handshake, and upload into a data set or the
// document. The procedures run on the caller's thread and report their progress, and learn of a
// cancellation, through a TransferProgress.
#include <cstdint>

#include "platform/WinTypes.h"

class CUnitLink;
class CVelmoraDoc;
struct ConfigDataSet;

// Result codes besides 0 and the link's own codes.
inline constexpr int TRANSFER_E_AXIS_INFO = 100000;
inline constexpr int TRANSFER_E_MEMORY = 100001;
inline constexpr int TRANSFER_E_CANCELLED = 200000;
inline constexpr int TRANSFER_E_CONFIRM_TIMEOUT = 0x7FFFFFFF;

// Download choices.
inline constexpr int DOWNLOAD_PARAMS_ONLY = 1;
inline constexpr int DOWNLOAD_WITH_TABLES = 2;

class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void SetRange(int total) { (void)total; }
    virtual void Step() {}
    // The waiting step between transfer steps (the window is kept alive here); true once the
    // user has asked to cancel. The download goes on regardless, the upload stops.
    virtual bool Wait() { return false; }
};

// The positions of the progress bar.
int DownloadStepCount(int choice, int first, int last);
inline constexpr int kUploadStepCount = 9 + 8 * 600;

int DownloadToUnit(CUnitLink& link, const CVelmoraDoc& doc, TransferProgress& progress);
// Fills target from the unit; on a failure the target's rows are gone and the code is returned.
int UploadFromUnit(CUnitLink& link, ConfigDataSet& target, TransferProgress& progress);
// The upload into the document: it changes only when everything was read, after the question
// whether to keep the document's comments.
int UploadIntoDocument(CUnitLink& link, CVelmoraDoc& doc, TransferProgress& progress);
// The download completion handshake: 0 with the unit's answer in status, a link code, or
// TRANSFER_E_CONFIRM_TIMEOUT when the unit did not answer within 30 s.
int ConfirmDownload(CUnitLink& link, WORD& status);
