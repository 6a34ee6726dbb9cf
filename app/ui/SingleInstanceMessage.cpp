/*
 * Builds the two requests that a second start can send, and reads them back from a stream that may
 * arrive in pieces. Decode is given everything received so far and answers Incomplete until it can
 * tell; it judges the form alone. OpenablePaths then holds the decoded paths against the file
 * system, so its answer is true for that moment only.
 */
#include "app/ui/SingleInstanceMessage.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <sys/stat.h>

namespace instancemsg {

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kOpenMagic = QByteArrayLiteral("VLMOPEN1");

// True while what arrived can still grow into `whole`.
bool IsStartOf(const QByteArray& received, const QByteArray& whole) {
    // Compares no more than the length of whole: "act" fits the activation line, empty input fits
    // both kinds, and bytes after a full magic do not count.
    return whole.startsWith(received.left(whole.size()));
}

bool DecodePaths(QByteArrayView payload, QStringList& paths) {
    if (payload.isEmpty() || !payload.endsWith('\0'))
        return false;
    QStringList decoded;
    for (QByteArrayView rest = payload; !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\0');
        // The payload ends in a NUL, so indexOf finds one each time. An empty path or a 17th one
        // fails the whole request, and the caller's list is left as it was.
        if (end == 0 || decoded.size() == kMaxPaths)
            return false;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString path = utf8(rest.first(end));
        if (utf8.hasError())
            return false;
        decoded << path;
        rest = rest.sliced(end + 1);
    }
    paths = decoded;
    return true;
}
}  // namespace

QByteArray ActivateRequest() { return kActivate; }

QByteArray OpenRequest(const QStringList& absolutePaths) {
    QByteArray payload;
    for (const QString& path : absolutePaths)
        payload += path.toUtf8() + '\0';
    if (absolutePaths.isEmpty() || absolutePaths.size() > kMaxPaths || payload.size() > kMaxPayload)
        return {};
    // For the single path "/a" the payload is 3 bytes, the length field holds 3 and the request is
    // 12 + 3 = 15 bytes.
    QByteArray request = kOpenMagic;
    char length[4];
    qToBigEndian(quint32(payload.size()), length);
    request.append(length, 4);
    return request + payload;
}

Request Decode(const QByteArray& received, QStringList& paths) {
    if (received.startsWith(kActivate))
        return received.size() == kActivate.size() ? Request::Activate : Request::Malformed;
    if (IsStartOf(received, kActivate))
        return Request::Incomplete;
    if (!IsStartOf(received, kOpenMagic))
        return Request::Malformed;
    if (received.size() < kHeaderSize)
        return Request::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(received.constData() + kOpenMagic.size());
    if (length > quint32(kMaxPayload))
        return Request::Malformed;
    const qsizetype whole = kHeaderSize + qsizetype(length);
    if (received.size() < whole)
        return Request::Incomplete;
    if (received.size() > whole)
        return Request::Malformed;
    return DecodePaths(QByteArrayView(received).sliced(kHeaderSize), paths) ? Request::Open : Request::Malformed;
}

QStringList OpenablePaths(const QStringList& paths) {
    QStringList openable;
    for (const QString& path : paths) {
        struct stat st {};
        // A path such as "/a/../b" cleans to "/b", differs from it and is dropped.
        if (QDir::isAbsolutePath(path) && QDir::cleanPath(path) == path &&
            ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
            openable << path;
    }
    return openable;
}

}  // namespace instancemsg
