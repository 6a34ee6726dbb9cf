/*
 * Moves whole projects between files or the standard streams and the commands, and prints their
 * text as UTF-8. Both LoadProjectFile overloads end in one loader, which fills either a document
 * or a bare set. Saving to a named file goes through CAtomicFile and is committed only after
 * SaveProject has returned 0. Messages go to stderr, so a project written to stdout is not mixed
 * with them.
 */
#include "cli/CliOutput.h"

#include <QBuffer>
#include <QFile>
#include <cstdio>

#include "cli/PipeDevice.h"
#include "document/VelmoraDoc.h"
#include "model/ProjectFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileAccess.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

void print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    // Ends the text with exactly one newline of its own: "abc" gains one, "abc\n" stays as it is,
    // and an empty text prints a bare newline.
    if (!text.endsWith(u'\n'))
        std::fputc('\n', to);
}

QString fileErrorText(const QString& path, const QString& error) {
    return Resources::LoadString(IDS_CLI_FILE_ERROR).arg(path, error);
}

// The callers pass either set or doc and null for the other. A cannotOpenText that is not empty
// replaces only the message for a failed open; a failure while reading still prints its own.
bool load(const QString& path, ConfigDataSet* set, CVelmoraDoc* doc, const QString& cannotOpenText) {
    const bool fromStdin = IsStdio(path);
    QFile file;
    QString error;
    const bool opened = fromStdin ? file.open(stdin, QIODevice::ReadOnly) : OpenRegularFileForReading(file, path, error);
    if (!opened) {
        PrintError(cannotOpenText.isEmpty() ? fileErrorText(path, fromStdin ? file.errorString() : error) : cannotOpenText);
        return false;
    }
    // Used only when standard input is sequential, as in "cat a.vlm | velmora-cli dump -"; with "<
    // a.vlm" the redirected file is read directly.
    PipeDevice pipe(file);
    QIODevice& source = fromStdin && file.isSequential() ? static_cast<QIODevice&>(pipe) : file;
    // The reader takes the project's type from the name; standard input has none of its own.
    const QString name = fromStdin ? Resources::LoadString(IDS_CLI_STDIN_NAME) + QStringLiteral(".vlm") : path;
    FileExceptionRecord ex;
    const int rc = LoadProject(source, name, ex, set, doc);
    if (rc != 0) {
        PrintError(FileErrorText(rc, ex));
        return false;
    }
    return true;
}

// The whole project is made first, so that a failure leaves nothing half written.
bool saveToStdout(const CVelmoraDoc& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FileExceptionRecord ex;
    if (const int rc = SaveProject(buffer, ex, doc, kAllChunks)) {
        PrintError(FileErrorText(rc, ex));
        return false;
    }
    const QByteArray& bytes = buffer.data();
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
}

}  // namespace

bool IsStdio(const QString& path) { return path == QLatin1String(kStdioName); }

void PrintOut(const QString& text) { print(stdout, text); }

void PrintError(const QString& text) { print(stderr, text); }

bool LoadProjectFile(const QString& path, CVelmoraDoc& doc) { return load(path, nullptr, &doc, QString()); }

bool LoadProjectFile(const QString& path, ConfigDataSet& set, const QString& cannotOpenText) {
    return load(path, &set, nullptr, cannotOpenText);
}

bool SaveProjectFile(const QString& path, const CVelmoraDoc& doc) {
    if (IsStdio(path))
        return saveToStdout(doc);
    CAtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        PrintError(fileErrorText(path, file.errorString()));
        return false;
    }
    FileExceptionRecord ex;
    // Any code but 0 abandons the write, so commit is not reached with a partial project.
    if (const int rc = SaveProject(file, ex, doc, kAllChunks)) {
        file.cancelWriting();
        PrintError(FileErrorText(rc, ex));
        return false;
    }
    // Writing can still fail here, so success is reported only after the commit.
    if (!file.commit()) {
        PrintError(fileErrorText(path, file.errorString()));
        return false;
    }
    return true;
}
