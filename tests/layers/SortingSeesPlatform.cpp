// A source of sorting/ naming its own headers and the layers it links: must compile.
#include "sorting/WorkingState.h"
#include "strings/TStringList.h"
#include "textfile/TextFile.h"
