#pragma once
// Holds every settings write made while it lives in memory and writes each changed file once
// when the outermost batch ends: a group of writes (all widths of a rebuild, the window's
// placement and bars, the state kept at exit) costs one rewrite, and a crash in the middle
// leaves the file as the previous batch wrote it.
class ProfileBatch {
public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // Ends the batch now; false when a file could not be written. Inside another batch the
    // writes wait for the outer one and this returns true.
    bool commit();

private:
    bool m_open = true;
};
