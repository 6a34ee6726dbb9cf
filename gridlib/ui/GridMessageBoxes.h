#pragma once
// The library's own message boxes for a host that installs no modal responder.

// Makes real message boxes and choosers answer when no responder was pushed; a fallback the
// host set already stays.
void InstallGridMessageBoxes();
