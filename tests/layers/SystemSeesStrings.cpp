// A source of platform/system naming a string list, which lies above it: must not compile.
#include "strings/TStringList.h"
