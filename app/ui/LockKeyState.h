#pragma once
// The states of the lock keys, from the X server's keyboard indicators. Qt tells none of them,
// and on other platforms (Wayland, offscreen) they cannot be known.

class CLockKeyState {
public:
    // The indicators of the status bar, as bits of Read().
    enum Key : unsigned { Kana = 1u << 0, Caps = 1u << 1, Num = 1u << 2, Scroll = 1u << 3 };

    // False where the platform tells no lock states.
    static bool Available();
    // The keys that are on; 0 where nothing is known.
    static unsigned Read();
};
