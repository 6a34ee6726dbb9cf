#pragma once
// The millisecond tick count that the link's timed waits (FROM acknowledgement, download
// completion) measure with. Tests put a clock of their own in place instead of waiting.
#include <cstdint>
#include <functional>

std::int64_t LinkTickCount();
// Null puts the machine's monotonic clock back.
void SetLinkTickSource(std::function<std::int64_t()> source);
