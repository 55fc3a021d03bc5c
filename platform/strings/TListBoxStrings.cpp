// A list box's items without the window: appending, reading, and refusing when full.
#include "strings/TListBoxStrings.h"

#include "errors/Exceptions.h"

#include <new>

namespace {
constexpr const char* InsertLineError = "Unable to insert a line";
}

int TListBoxStrings::Add(std::string_view item)
{
    bool added = false;
    try {
        added = items_.TryAdd(item);
    } catch (const std::bad_alloc&) {
        added = false;
    }
    if (!added)
        throw EOutOfResources(InsertLineError);
    ItemsAdded();
    return static_cast<int>(items_.Count()) - 1;
}
