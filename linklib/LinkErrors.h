#pragma once
// The link library's own error codes and the string IDs of their texts. The block -310001..
// -310099 is ours; 25000..25049 in the program's string table hold the texts.
#include <QString>

namespace linklib {

inline constexpr int kOk = 0;
inline constexpr int kErrRefused = -310001;       // nothing accepted the connection
inline constexpr int kErrTimeout = -310002;       // the unit did not answer within the time-out
inline constexpr int kErrNoUnit = -310003;        // no unit at that station or slot
inline constexpr int kErrProtocol = -310004;      // a frame that is not ours or not well formed
inline constexpr int kErrAddress = -310005;       // outside the unit's memory
inline constexpr int kErrNotConnected = -310006;  // read or write while not connected
inline constexpr int kErrLost = -310007;          // the connection dropped
inline constexpr int kErrSettings = -310008;      // a settings text we cannot use
inline constexpr int kErrArgument = -310009;      // a null buffer, an unknown area
inline constexpr int kErrContext = -310010;       // the context was not prepared or initialised
inline constexpr int kErrCancelled = -310011;     // the waiting thread gave the request up

inline constexpr unsigned kStrUnknownError = 25000;  // "Communication link error [%d]"
inline constexpr unsigned kStrFirstError = 25001;    // 25001..25011 follow the codes above
inline constexpr unsigned kStrDestinationSim = 25020;
inline constexpr unsigned kStrDestinationTcp = 25021;
inline constexpr unsigned kStrDestinationInvalid = 25022;

// The text of one of our codes, or of any other code as the unknown-error text.
QString ErrorMessage(int code);

}  // namespace linklib
