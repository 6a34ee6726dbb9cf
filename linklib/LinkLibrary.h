#pragma once
// The link library: every operation the unit link calls, as plain functions. Each takes the
// caller's 304-byte context by address (Connect takes it second) and returns a link code, 0 on
// success. Text buffers are UTF-8, zero-terminated, and never cut inside a character.
#include <cstdint>
#include <functional>
#include <string>

#include "linklib/LinkContext.h"

class QWidget;

namespace linklib {

inline constexpr int kContextKind = 11;  // what PrepareContext expects
inline constexpr int kMemoryArea = 15;   // the unit's shared memory
inline constexpr std::size_t kTextBytes = 80;
inline constexpr std::size_t kSettingsBytes = 256;

// Link access.
int PrepareContext(LinkContext* context, int kind);
int Initialise(LinkContext* context, const char* applicationName);
int SetMessageLanguage(LinkContext* context, int language);  // 0 Japanese, 1 English
int SetApplicationName(LinkContext* context, const char* name);
int Connect(void* ownerWindow, LinkContext* context);
int Disconnect(LinkContext* context);
int ReadWords(LinkContext* context, std::uint16_t station, int area, std::uint8_t slot, std::uint32_t wordAddress,
              std::uint32_t count, std::uint16_t* words);
int WriteWords(LinkContext* context, std::uint16_t station, int area, std::uint8_t slot, std::uint32_t wordAddress,
               std::uint32_t count, const std::uint16_t* words);
int ErrorText(LinkContext* context, int code, char* text80);

// Connection confirmation: the unit must answer at this station and slot.
int ConfirmConnection(LinkContext* context, std::uint16_t station, std::int32_t* output, const char* settings,
                      const char* applicationName, std::uint8_t slot);

// The destination that the settings text and station describe.
int DestinationText(LinkContext* context, std::uint16_t station, const char* settings, char* text80);

// The settings the context connects with: what a settings dialog last chose for it; the
// simulated unit until then.
std::string ContextSettings(const LinkContext* context);

// Copies text into a buffer of the given size, cut at a character boundary, zero-terminated.
void CopyText(const std::string& text, char* buffer, std::size_t size);

// For tests: initialisation fails with this code while it is not 0; every operation is reported
// to the trace hook by name ("Connect", "SetApplicationName <name>", ...).
void SetInitialiseFailure(int code);
void SetTraceHook(std::function<void(const std::string&)> hook);
void Trace(const std::string& event);

}  // namespace linklib
