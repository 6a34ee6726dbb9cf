#pragma once
// The unit's side of the link protocol, apart from sockets: takes the frames a client sent and
// produces the replies, so that the server and the fuzz target share one implementation.
#include <QByteArray>
#include <string>

class CSimUnit;

enum class FrameVerdict {
    Continue,  // wait for more bytes
    Drop,      // the unit dropped the connection: close it at once
    Close,     // a frame was refused: send the replies, then close
};

// Serves every complete frame at the front of buffer and removes it; replies are appended to out.
FrameVerdict ServeFrames(CSimUnit& unit, QByteArray& buffer, std::string& out);
