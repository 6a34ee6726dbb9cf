#pragma once
// The transfers of the whole document: its content and download range to the unit, and the
// unit's content into it.
class CUnitLink;
class CVelmoraDoc;
class TransferProgress;

int DownloadToUnit(CUnitLink& link, const CVelmoraDoc& doc, TransferProgress& progress);
// The document changes only when everything was read, after the question whether to keep the
// document's comments.
int UploadIntoDocument(CUnitLink& link, CVelmoraDoc& doc, TransferProgress& progress);
