#pragma once
// Moving a project between its content and the unit: download of axis information, parameters
// and a range of positioning tables, its completion handshake, and upload into a data set. The procedures run on the caller's thread and report their progress, and learn of a
// cancellation, through a TransferProgress.
#include <cstdint>

#include "platform/WinTypes.h"

class CUnitLink;
struct ConfigDataSet;
struct ProjectContent;

// Result codes besides 0 and the link's own codes.
inline constexpr int TRANSFER_E_AXIS_INFO = 100000;
inline constexpr int TRANSFER_E_MEMORY = 100001;
inline constexpr int TRANSFER_E_CANCELLED = 200000;
inline constexpr int TRANSFER_E_CONFIRM_TIMEOUT = 0x7FFFFFFF;

// The longest a whole download or upload may take, however promptly each request is answered;
// beyond it the transfer ends as the link's time-out does.
inline constexpr std::int64_t kTransferDeadlineMs = 5 * 60 * 1000;

// The clock of that deadline in milliseconds (steady by default); null restores it. For tests.
void SetTransferClock(std::int64_t (*clock)());

// Download choices.
inline constexpr int DOWNLOAD_PARAMS_ONLY = 1;
inline constexpr int DOWNLOAD_WITH_TABLES = 2;

// What a download writes: the axis information and parameters, and with DOWNLOAD_WITH_TABLES the
// tables from..to (table numbers, 1-based).
struct DownloadPlan {
    int choice = DOWNLOAD_WITH_TABLES;
    int from = 1;
    int to = 600;
};

class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void SetRange(int total) { (void)total; }
    virtual void Step() {}
    // The waiting step between transfer steps, and while a request waits for the unit (the
    // window is kept alive here); true once the user has asked to cancel. The download goes on
    // regardless, the upload stops, giving up a request that is still waiting.
    virtual bool Wait() { return false; }
};

// The positions of the progress bar.
int DownloadStepCount(int choice, int first, int last);
inline constexpr int kUploadStepCount = 9 + 8 * 600;

int DownloadToUnit(CUnitLink& link, const ProjectContent& project, const DownloadPlan& plan,
                   TransferProgress& progress);
// Fills target from the unit; on a failure the target's rows are gone and the code is returned.
int UploadFromUnit(CUnitLink& link, ConfigDataSet& target, TransferProgress& progress);
// The download completion handshake: 0 with the unit's answer in status, a link code, or
// TRANSFER_E_CONFIRM_TIMEOUT when the unit did not answer within 30 s.
int ConfirmDownload(CUnitLink& link, WORD& status);
