// A source of platform/system naming its own headers: must compile.
#include "system/AnsiString.h"
#include "system/Workers.h"
