/*
 * Both start zeroed: no frame running and the library not released.
 */
#include "events/library_frames.h"

LONG libraryFrames;
bool libraryReleased;
