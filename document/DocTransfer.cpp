/*
 * Moves a whole document to or from the unit, the download using the range stored in the document.
 */
#include "document/DocTransfer.h"

#include "document/VelmoraDoc.h"
#include "link/Transfer.h"
#include "platform/Messages.h"
#include "resources/ids.h"

int DownloadToUnit(CUnitLink& link, const CVelmoraDoc& doc, TransferProgress& progress) {
    const DownloadPlan plan{doc.m_nDownloadChoice, doc.m_nDownloadFrom, doc.m_nDownloadTo};
    return DownloadToUnit(link, doc.Content(), plan, progress);
}

int UploadIntoDocument(CUnitLink& link, CVelmoraDoc& doc, TransferProgress& progress) {
    // The upload fills this local set first, so a failed read returns its code before the question
    // is asked or the document touched.
    ConfigDataSet set;
    const int rc = UploadFromUnit(link, set, progress);
    if (rc != 0)
        return rc;
    const bool keepComments = ShowMessageId(IDS_UPLOAD_KEEP_COMMENTS, MB_YESNO | MB_ICONQUESTION) == IDYES;
    doc.CopyFromDataSet(set, !keepComments);
    doc.SetModifiedFlag(true);
    return 0;
}
