// A source of sorting/ naming the main block, which lies above it: must not compile.
#include "app/MainBlock.h"
