// A source of platform/files naming its own headers and those of system/: must compile.
#include "files/WholeFileRead.h"
#include "system/Workers.h"
