// A source of platform/files naming the sort, which lies above it: must not compile.
#include "collation/StableSort.h"
