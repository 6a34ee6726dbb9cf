/*
 * Opens a batch on construction and ends it once, through commit or else the destructor.
 */
#include "platform/ProfileBatch.h"

#include "platform/ProfileFile.h"

ProfileBatch::ProfileBatch() { ProfileFile::BeginBatch(); }

ProfileBatch::~ProfileBatch() { commit(); }

bool ProfileBatch::commit() {
    if (!m_open)
        return true;
    m_open = false;
    return ProfileFile::EndBatch();
}
