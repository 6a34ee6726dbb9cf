#include "velgrid/Utilities.h"

// Splits in place: each TAB becomes a NUL and starts a part; the first CR or LF ends the line,
// so whatever follows it (a second line of pasted text) never becomes a part of this one. The
// text is UTF-8, whose continuation bytes never equal TAB, CR or LF, so no character is split.
int DivideString(char* line) {
    if (!line)
        return 0;
    int parts = 1;
    for (char* p = line; *p; ++p) {
        if (*p == '\t') {
            *p = '\0';
            ++parts;
        } else if (*p == '\r' || *p == '\n') {
            *p = '\0';
            break;
        }
    }
    return parts;
}
