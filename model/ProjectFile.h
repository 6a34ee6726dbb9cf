#pragma once
// The project file (.vlm): a header, a chunk directory and the chunks of axis information,
// parameters, positioning rows and parameter-grid column widths.
#include <QFileDevice>
#include <QString>
#include <string_view>
#include <vector>

#include "model/ConfigDataSet.h"

class QIODevice;

// Results: 0, the string ID of the message, or kFileException.
inline constexpr int kProjectNoDataToSave = 29001;
inline constexpr int kProjectNoSaveMemory = 29002;
inline constexpr int kProjectWrongType = 29003;
inline constexpr int kProjectDamaged = 29004;
inline constexpr int kProjectNotProjectFile = 29005;
inline constexpr int kProjectNewerFormat = 29006;
inline constexpr int kProjectNoData = 29007;
inline constexpr int kProjectNoLoadMemory = 29008;
inline constexpr int kProjectNewerChunk = 29009;
inline constexpr int kFileException = -1;

// Chunk mask of SaveProject.
inline constexpr int kChunkAxisInfo = 0x1;
inline constexpr int kChunkParams = 0x2;
inline constexpr int kChunkRows = 0x4;
inline constexpr int kChunkColumnWidths = 0x8;
inline constexpr int kAllChunks = -1;

inline constexpr std::size_t kCreatorMax = 10;
inline constexpr std::size_t kCommentMax = 40;

// What a failing device said, so that the failure can be reported after the fact.
struct FileExceptionRecord {
    QFileDevice::FileError m_cause = QFileDevice::NoError;
    QString m_strFileName;
    QString m_strError;
    bool m_bWriting = false;
};

// Everything the writer stores.
struct ProjectContent {
    const AxisConfig& axisConfig;
    const CParamSet& params;
    const PosList& rows;
    const std::vector<std::uint16_t>& columnWidths;
    std::string_view creator;
    std::string_view comment;
};

int SaveProject(QIODevice& file, FileExceptionRecord& ex, const ProjectContent& content, int chunkMask = kAllChunks);
// The creator and comment of a project file, beside its data set.
struct ProjectTexts {
    std::string creator;
    std::string comment;
};

// Reads the file at path (already open on file) into target, or into a temporary set when target
// is null. texts, when given, receives the creator and comment, and only when the whole file was
// read.
int LoadProject(QIODevice& file, const QString& path, FileExceptionRecord& ex, ConfigDataSet* target,
                ProjectTexts* texts = nullptr);

// The message for a non-zero result.
QString FileErrorText(int result, const FileExceptionRecord& ex);
// Shows that message: a string ID as it stands, a file exception with its file and cause.
void ReportFileError(int result, const FileExceptionRecord& ex);
