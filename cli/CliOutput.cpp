#include "cli/CliOutput.h"

#include <QFile>
#include <cstdio>

#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"
#include "platform/AtomicFile.h"
#include "platform/FileAccess.h"

namespace {

void print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    if (!text.endsWith(u'\n'))
        std::fputc('\n', to);
}

bool load(const QString& path, ConfigDataSet* set, CVelmoraDoc* doc, const QString& cannotOpenText) {
    QFile file;
    QString error;
    if (!OpenRegularFileForReading(file, path, error)) {
        PrintError(cannotOpenText.isEmpty() ? QStringLiteral("%1: %2").arg(path, error) : cannotOpenText);
        return false;
    }
    FileExceptionRecord ex;
    const int rc = LoadProject(file, path, ex, set, doc);
    if (rc != 0) {
        PrintError(FileErrorText(rc, ex));
        return false;
    }
    return true;
}

}  // namespace

void PrintOut(const QString& text) { print(stdout, text); }

void PrintError(const QString& text) { print(stderr, text); }

bool LoadProjectFile(const QString& path, CVelmoraDoc& doc) { return load(path, nullptr, &doc, QString()); }

bool LoadProjectFile(const QString& path, ConfigDataSet& set, const QString& cannotOpenText) {
    return load(path, &set, nullptr, cannotOpenText);
}

bool SaveProjectFile(const QString& path, const CVelmoraDoc& doc) {
    CAtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        PrintError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    FileExceptionRecord ex;
    if (const int rc = SaveProject(file, ex, doc, kAllChunks)) {
        file.cancelWriting();
        PrintError(FileErrorText(rc, ex));
        return false;
    }
    if (!file.commit()) {
        PrintError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}
