#include "link/Transfer.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <vector>

#include "link/LinkTicks.h"
#include "link/PosRecordCodec.h"
#include "link/UnitLink.h"
#include "linklib/LinkErrors.h"
#include "linklib/LinkWait.h"
#include "linklib/LinkFrame.h"
#include "model/ProjectFile.h"
#include "model/UnitAxisMasks.h"
#include "resources/ids.h"
#include "unitsim/UnitWords.h"

namespace {

constexpr std::int64_t kConfirmWaitMs = 30000;

// The link is bound by its round trip, not by the words a request carries: an axis's parameter
// block and records go in requests of the protocol's largest word count.
constexpr UINT kRequestWords = linkframe::kMaxWords;
constexpr UINT kRecordWords = unitwords::kPosRecordWords;
constexpr int kRecordsPerRequest = int(kRequestWords / kRecordWords);
// An axis's area is one range from its parameter block to its last record; the words between
// block and records are read with it, never written.
constexpr UINT kRecordsAt = (unitwords::PosRecord(0, 0) - unitwords::ParamBlock(0)) / 2;
constexpr UINT kAxisAreaWords = kRecordsAt + kPosRowCount * kRecordWords;
static_assert(unitwords::PosRecord(0, 1) - unitwords::PosRecord(0, 0) == 2 * kRecordWords);

// Whether the user's Cancel gives a waiting request up: the upload's, not the download's.
enum class OnCancel { GoOn, GiveUp };

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t (*g_clock)() = steadyMs;

// One transfer's accesses to the unit: each is refused once the whole transfer has run out of
// time, and while one waits for the unit the progress keeps the window alive and, for an
// upload, may give the request up.
class TransferRun {
public:
    TransferRun(CUnitLink& link, TransferProgress& progress, OnCancel onCancel)
        : m_link(link),
          m_progress(progress),
          m_cancellable(onCancel == OnCancel::GiveUp),
          m_start(g_clock()),
          m_hook([this] { return OnWait(); }) {}

    // The link's own calls, so that the steps read as they would on the link itself.
    int ReadWords(UINT offset, UINT count, WORD* words, BYTE style) {
        return Outcome(Expired() ? linklib::kErrTimeout : m_link.ReadWords(offset, count, words, style));
    }
    int WriteWords(UINT offset, UINT count, const WORD* words, BYTE style) {
        return Outcome(Expired() ? linklib::kErrTimeout : m_link.WriteWords(offset, count, words, style));
    }
    TransferProgress& Progress() { return m_progress; }

private:
    bool Expired() const { return g_clock() - m_start > kTransferDeadlineMs; }
    bool OnWait() {
        m_cancelled = m_progress.Wait() && m_cancellable;
        return m_cancelled || Expired();
    }
    // A request given up in the wait: by the user, or by the deadline.
    int Outcome(int rc) const {
        if (rc != linklib::kErrCancelled)
            return rc;
        return m_cancelled ? TRANSFER_E_CANCELLED : linklib::kErrTimeout;
    }

    CUnitLink& m_link;
    TransferProgress& m_progress;
    bool m_cancellable;
    bool m_cancelled = false;
    std::int64_t m_start;
    linklib::ScopedWaitHook m_hook;
};

ParamBlock BlockFromWords(const WORD* words) {
    ParamBlock block;
    for (std::size_t i = 0; i < unitwords::kParamBlockWords; ++i)
        block.SetU16(2 * i, words[i]);
    return block;
}

void WordsFromBlock(const ParamBlock& block, WORD (&words)[unitwords::kParamBlockWords]) {
    for (std::size_t i = 0; i < unitwords::kParamBlockWords; ++i)
        words[i] = block.U16(2 * i);
}

int WriteParamBlocks(TransferRun& link, const CParamSet& params, TransferProgress& progress) {
    for (int k = 0; k < kMaxAxes; ++k) {
        progress.Wait();
        WORD words[unitwords::kParamBlockWords];
        WordsFromBlock(*params.GetBlock(k), words);
        if (const int rc = link.WriteWords(unitwords::ParamBlock(k), unitwords::kParamBlockWords, words, ERR_SILENT))
            return rc;
        progress.Step();
    }
    return 0;
}

// Tables first..end-1 of one axis, written in requests of up to the protocol's largest word count
// when the axis is used; the bar steps once a record.
int WriteAxisTables(TransferRun& link, const ProjectContent& project, int k, int first, int end,
                    TransferProgress& progress) {
    const bool used = IsAxisUsed(project.axisConfig, k);
    std::vector<WORD> words;
    if (used) {
        words.reserve(std::size_t(std::max(end - first, 0)) * kRecordWords);
        for (int i = first; i < end; ++i) {
            const PosRecordWords record = PackPosRecord(project.rows[std::size_t(i)]->Slots()[std::size_t(k)]);
            words.insert(words.end(), record.begin(), record.end());
        }
    }
    int written = first;
    for (int i = first; i < end; ++i) {
        progress.Wait();
        if (used && i == written) {
            const int count = std::min(kRecordsPerRequest, end - i);
            if (const int rc = link.WriteWords(unitwords::PosRecord(k, i), UINT(count) * kRecordWords,
                                               words.data() + std::size_t(i - first) * kRecordWords, ERR_SILENT))
                return rc;
            written += count;
        }
        progress.Step();
    }
    return 0;
}

int WriteTables(TransferRun& link, const ProjectContent& project, const DownloadPlan& plan, TransferProgress& progress) {
    // The unit has 600 tables; a 601st would be written past the axis's record area.
    const int end = std::min({plan.to, int(project.rows.size()), kPosRowCount});
    for (int k = 0; k < kMaxAxes; ++k)
        if (const int rc = WriteAxisTables(link, project, k, std::max(plan.from - 1, 0), end, progress))
            return rc;
    return 0;
}

// The waiting step of the upload, which stops on a cancellation.
bool Cancelled(TransferProgress& progress) { return progress.Wait(); }

int ReadAxisInformation(TransferRun& link, ConfigDataSet& target, TransferProgress& progress) {
    UnitAxisMasks masks;
    if (const int rc =
            link.ReadWords(unitwords::kAxisMasks, unitwords::kAxisMaskWords, masks.m_words.data(), ERR_SILENT))
        return rc;
    if (Cancelled(progress))
        return TRANSFER_E_CANCELLED;
    if (!ValidateUnitMasks(masks))
        return TRANSFER_E_AXIS_INFO;
    target.m_axisConfig = FromUnitMasks(masks);
    return 0;
}

int FreshRows(PosList& rows) {
    rows.clear();
    try {
        rows.reserve(kPosRowCount);
        for (int i = 0; i < kPosRowCount; ++i)
            rows.push_back(std::make_unique<CPosData>());
    } catch (const std::bad_alloc&) {
        rows.clear();
        return TRANSFER_E_MEMORY;
    }
    return 0;
}

// An axis's parameter block and, when the axis is used, its records, read as they are needed;
// the bar steps once a record, and the upload stops between any two of them on a cancellation.
int ReadAxis(TransferRun& link, int k, ConfigDataSet& target, TransferProgress& progress) {
    const bool used = IsAxisUsed(target.m_axisConfig, k);
    std::vector<WORD> words(used ? kAxisAreaWords : unitwords::kParamBlockWords);
    UINT read = 0;
    const auto need = [&](UINT end) {
        while (read < end) {
            const UINT count = std::min<UINT>(kRequestWords, UINT(words.size()) - read);
            if (const int rc =
                    link.ReadWords(unitwords::ParamBlock(k) + 2 * read, count, words.data() + read, ERR_SILENT))
                return rc;
            read += count;
        }
        return 0;
    };
    if (Cancelled(progress))
        return TRANSFER_E_CANCELLED;
    if (const int rc = need(unitwords::kParamBlockWords))
        return rc;
    target.m_params.SetBlock(k, BlockFromWords(words.data()));
    progress.Step();
    for (int i = 0; i < kPosRowCount; ++i) {
        if (Cancelled(progress))
            return TRANSFER_E_CANCELLED;
        if (used) {
            const UINT at = kRecordsAt + UINT(i) * kRecordWords;
            if (const int rc = need(at + kRecordWords))
                return rc;
            PosRecordWords record;
            std::copy_n(words.data() + at, kRecordWords, record.begin());
            UnpackPosRecord(record, target.m_posList[std::size_t(i)]->Slots()[std::size_t(k)]);
        }
        progress.Step();
    }
    return 0;
}

}  // namespace

void SetTransferClock(std::int64_t (*clock)()) { g_clock = clock ? clock : steadyMs; }

int DownloadStepCount(int choice, int first, int last) {
    return choice == DOWNLOAD_WITH_TABLES ? 9 + 8 * (last - first + 1) : 9;
}

int DownloadToUnit(CUnitLink& unitLink, const ProjectContent& project, const DownloadPlan& plan,
                   TransferProgress& progress) {
    progress.SetRange(DownloadStepCount(plan.choice, plan.from, plan.to));
    progress.Wait();
    TransferRun run(unitLink, progress, OnCancel::GoOn);
    TransferRun& link = run;
    const UnitAxisMasks masks = ToUnitMasks(project.axisConfig);
    const int rc = link.WriteWords(unitwords::kAxisMasks, unitwords::kAxisMaskWords, masks.m_words.data(), ERR_SILENT);
    progress.Wait();
    if (rc != 0)
        return rc;
    progress.Step();
    if (const int rc = WriteParamBlocks(link, project.params, progress))
        return rc;
    if (plan.choice == DOWNLOAD_WITH_TABLES)
        return WriteTables(link, project, plan, progress);
    return 0;
}

int UploadFromUnit(CUnitLink& unitLink, ConfigDataSet& target, TransferProgress& progress) {
    progress.SetRange(kUploadStepCount);
    if (Cancelled(progress))
        return TRANSFER_E_CANCELLED;
    TransferRun run(unitLink, progress, OnCancel::GiveUp);
    TransferRun& link = run;
    if (const int rc = ReadAxisInformation(link, target, progress))
        return rc;
    progress.Step();
    if (const int rc = FreshRows(target.m_posList))
        return rc;
    for (int k = 0; k < kMaxAxes; ++k) {
        if (const int rc = ReadAxis(link, k, target, progress)) {
            target.m_posList.clear();
            return rc;
        }
    }
    return 0;
}

int ConfirmDownload(CUnitLink& link, WORD& status) {
    const WORD request = unitwords::kDownloadRequest;
    if (const int rc = link.WriteWords(unitwords::kHandshake, 1, &request, ERR_SILENT))
        return rc;
    const std::int64_t start = LinkTickCount();
    for (;;) {
        WORD word = 0;
        if (const int rc = link.ReadWords(unitwords::kHandshake, 1, &word, ERR_SILENT))
            return rc;
        if (word != unitwords::kDownloadRequest) {
            status = word;
            return 0;
        }
        if (LinkTickCount() - start > kConfirmWaitMs)
            return TRANSFER_E_CONFIRM_TIMEOUT;
    }
}
