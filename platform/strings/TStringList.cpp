// The platform's string list, on the items' storage and the whole-file load.
#include "strings/TStringList.h"

#include "collation/LocaleCollator.h"

#include <new>

ItemText TStringList::Strings(int index) const { return items_.At(static_cast<std::size_t>(index)); }

int TStringList::SharedRun(int first, int most, const SharedText*& text, const std::uint32_t*& offsets) const
{
    return items_.SharedRun(first, most, text, offsets);
}

int TStringList::Add(const ItemText& item)
{
    if (items_.Count() >= MaxCount)
        throw std::bad_alloc();
    items_.Add(item);
    return Count() - 1;
}

void TStringList::LoadFromFile(std::string_view fileName)
{
    items_.Replace(LoadFileLines(fileName, MaxBytes, MaxCount));
}

void TStringList::Sort()
{
    if (Count() < 2)
        return;
    LocaleCollator collator = LocaleCollator::UserDefault();
    Sort(collator);
}

void TStringList::Sort(LocaleCollator& collator)
{
    if (Count() < 2)
        return;
    items_.Sort(collator);
}
