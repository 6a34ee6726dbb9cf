#pragma once
// What a second start sends the running instance over the private socket: the activation line
// alone, or the projects to open. An open request is one frame: the magic "VLMOPEN1", the payload
// length as a 32-bit big-endian number, then the payload: absolute paths in UTF-8, each ended by
// a NUL. The receiver trusts none of it.
#include <QByteArray>
#include <QStringList>

namespace instancemsg {

inline constexpr int kMaxPayload = 64 * 1024;
inline constexpr int kMaxPaths = 16;
inline constexpr int kHeaderSize = 12;
// The most a well-formed request can take; a reader stops there.
inline constexpr int kMaxRequest = kHeaderSize + kMaxPayload;

QByteArray ActivateRequest();
// Empty when the paths do not fit in one request.
QByteArray OpenRequest(const QStringList& absolutePaths);

enum class Request { Incomplete, Activate, Open, Malformed };
// Reads the one request a connection carries from what has arrived so far; paths are set for Open.
Request Decode(const QByteArray& received, QStringList& paths);

// The paths of a request that may be opened: absolute, in their clean form, naming a regular file
// (after links). The others are dropped.
QStringList OpenablePaths(const QStringList& paths);

}  // namespace instancemsg
