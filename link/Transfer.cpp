#include "link/Transfer.h"

#include <algorithm>
#include <new>

#include "link/LinkTicks.h"
#include "link/PosRecordCodec.h"
#include "link/UnitLink.h"
#include "unitsim/UnitWords.h"
#include "model/UnitAxisMasks.h"
#include "model/ProjectFile.h"
#include "resources/ids.h"

namespace {

constexpr std::int64_t kConfirmWaitMs = 30000;

ParamBlock BlockFromWords(const WORD (&words)[unitwords::kParamBlockWords]) {
    ParamBlock block;
    for (std::size_t i = 0; i < unitwords::kParamBlockWords; ++i)
        block.SetU16(2 * i, words[i]);
    return block;
}

void WordsFromBlock(const ParamBlock& block, WORD (&words)[unitwords::kParamBlockWords]) {
    for (std::size_t i = 0; i < unitwords::kParamBlockWords; ++i)
        words[i] = block.U16(2 * i);
}

int WriteParamBlocks(CUnitLink& link, const CParamSet& params, TransferProgress& progress) {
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

int WriteTables(CUnitLink& link, const ProjectContent& project, const DownloadPlan& plan, TransferProgress& progress) {
    // The unit has 600 tables; a 601st would be written past the axis's record area.
    const int end = std::min({plan.to, int(project.rows.size()), kPosRowCount});
    for (int i = std::max(plan.from - 1, 0); i < end; ++i) {
        progress.Wait();
        const CPosData* row = project.rows[std::size_t(i)].get();
        for (int k = 0; k < kMaxAxes; ++k) {
            progress.Wait();
            if (IsAxisUsed(project.axisConfig, k)) {
                const PosRecordWords words = PackPosRecord(row->Slots()[std::size_t(k)]);
                if (const int rc = link.WriteWords(unitwords::PosRecord(k, i), unitwords::kPosRecordWords,
                                                   words.data(), ERR_SILENT))
                    return rc;
            }
            progress.Step();
        }
    }
    return 0;
}

// The waiting step of the upload, which stops on a cancellation.
bool Cancelled(TransferProgress& progress) { return progress.Wait(); }

int ReadAxisInformation(CUnitLink& link, ConfigDataSet& target, TransferProgress& progress) {
    UnitAxisMasks masks;
    if (const int rc = link.ReadWords(unitwords::kAxisMasks, unitwords::kAxisMaskWords, masks.m_words.data(),
                                      ERR_SILENT))
        return rc;
    if (Cancelled(progress))
        return TRANSFER_E_CANCELLED;
    if (!ValidateUnitMasks(masks))
        return TRANSFER_E_AXIS_INFO;
    target.m_axisConfig = FromUnitMasks(masks);
    return 0;
}

int ReadParamBlocks(CUnitLink& link, ConfigDataSet& target, TransferProgress& progress) {
    for (int k = 0; k < kMaxAxes; ++k) {
        if (Cancelled(progress))
            return TRANSFER_E_CANCELLED;
        WORD words[unitwords::kParamBlockWords];
        if (const int rc = link.ReadWords(unitwords::ParamBlock(k), unitwords::kParamBlockWords, words, ERR_SILENT))
            return rc;
        target.m_params.SetBlock(k, BlockFromWords(words));
        progress.Step();
    }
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

int ReadTables(CUnitLink& link, ConfigDataSet& target, TransferProgress& progress) {
    for (int i = 0; i < kPosRowCount; ++i) {
        for (int k = 0; k < kMaxAxes; ++k) {
            if (Cancelled(progress))
                return TRANSFER_E_CANCELLED;
            if (IsAxisUsed(target.m_axisConfig, k)) {
                PosRecordWords words{};
                if (const int rc =
                        link.ReadWords(unitwords::PosRecord(k, i), unitwords::kPosRecordWords, words.data(), ERR_SILENT))
                    return rc;
                UnpackPosRecord(words, target.m_posList[std::size_t(i)]->Slots()[std::size_t(k)]);
            }
            progress.Step();
        }
    }
    return 0;
}

}  // namespace

int DownloadStepCount(int choice, int first, int last) {
    return choice == DOWNLOAD_WITH_TABLES ? 9 + 8 * (last - first + 1) : 9;
}

int DownloadToUnit(CUnitLink& link, const ProjectContent& project, const DownloadPlan& plan,
                   TransferProgress& progress) {
    progress.SetRange(DownloadStepCount(plan.choice, plan.from, plan.to));
    progress.Wait();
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

int UploadFromUnit(CUnitLink& link, ConfigDataSet& target, TransferProgress& progress) {
    progress.SetRange(kUploadStepCount);
    if (Cancelled(progress))
        return TRANSFER_E_CANCELLED;
    if (const int rc = ReadAxisInformation(link, target, progress))
        return rc;
    progress.Step();
    if (const int rc = ReadParamBlocks(link, target, progress))
        return rc;
    if (const int rc = FreshRows(target.m_posList))
        return rc;
    if (const int rc = ReadTables(link, target, progress)) {
        target.m_posList.clear();
        return rc;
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
