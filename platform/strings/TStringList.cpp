// The string list: the whole-file load, its line rules, the sort and the items' access.
#include "strings/TStringList.h"

#include "collation/LocaleCollator.h"
#include "collation/StableSort.h"
#include "errors/Exceptions.h"
#include "files/DrivePath.h"
#include "files/SharedReadFile.h"
#include "files/WholeFileRead.h"
#include "strings/LoadedItems.h"
#include "strings/SystemErrorText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

constexpr std::string_view SFOpenError = "Cannot open file \"%s\". %s";

// The format with its two %s replaced in turn.
std::string Format(std::string_view format, std::string_view first, std::string_view second)
{
    std::string text;
    const auto at = format.find("%s");
    const auto next = format.find("%s", at + 2);
    text.reserve(format.size() + first.size() + second.size());
    text.append(format.substr(0, at)).append(first);
    text.append(format.substr(at + 2, next - at - 2)).append(second);
    text.append(format.substr(next + 2));
    return text;
}

[[noreturn]] void RaiseOpenError(const std::string& path, int osErrno)
{
    throw EFOpenError(Format(SFOpenError, path, SystemErrorText(osErrno)));
}

int ErrnoOf(SharedReadFile::Failure failure, int osErrno)
{
    switch (failure) {
    case SharedReadFile::Failure::IsFolder:
        return EISDIR;
    case SharedReadFile::Failure::NotRegular:
        return EACCES;
    case SharedReadFile::Failure::LockedByWriter:
        return EBUSY;
    default:
        return osErrno;
    }
}

} // namespace

ItemText TStringList::ItemIn(std::uint32_t slot) const
{
    if (slot >= AddedItem)
        return added_.At(slot - AddedItem);
    return ItemText(loaded_->data() + slot, loaded_);
}

ItemText TStringList::Strings(int index) const { return ItemIn(slots_[static_cast<std::size_t>(index)]); }

int TStringList::SharedRun(int first, int most, const SharedText*& text, const std::uint32_t*& offsets) const
{
    // Loaded items' slots are their offsets in the loaded text.
    const std::uint32_t* const begin = slots_.data() + first;
    const std::uint32_t* end = begin;
    while (end < begin + most && *end < AddedItem)
        ++end;
    if (end == begin)
        return 0;
    text = &loaded_;
    offsets = begin;
    return static_cast<int>(end - begin);
}

int TStringList::Add(const ItemText& item)
{
    // Room first, so that a failure leaves the list as it was.
    if (slots_.size() >= MaxCount)
        throw std::bad_alloc();
    if (slots_.size() == slots_.capacity())
        slots_.reserve(slots_.empty() ? 64 : 2 * slots_.size());
    if (!added_.TryAdd(item))
        throw std::bad_alloc();
    slots_.push_back(AddedItem + static_cast<std::uint32_t>(added_.Count() - 1));
    return Count() - 1;
}

void TStringList::LoadFromFile(std::string_view fileName)
{
    SharedReadFile file;
    if (const auto failure = file.Open(PathToOpen(fileName)); failure != SharedReadFile::Failure::None)
        RaiseOpenError(LocalPathOf(fileName), ErrnoOf(failure, file.OsErrno()));
    ReadBuffer bytes;
    if (const int osErrno = ReadWholeFile(file, MaxBytes, bytes))
        RaiseOpenError(LocalPathOf(fileName), osErrno);
    file.Close();

    // The items stay where they are: each ends at a 0 written over its line end's first byte,
    // or at the 0 that ends the text (the first in the file, or the one added after it).
    char* const text = bytes.data();
    const auto size = static_cast<std::size_t>(std::strlen(text));
    std::vector<std::uint32_t> slots = SplitLoadedItems(text, size, MaxCount);
    // What follows the first 0 is no item's, and list boxes may keep the text long after this.
    bytes.resize(size + 1);
    bytes.shrink_to_fit();
    SharedText loaded = std::make_shared<ReadBuffer>(std::move(bytes));

    loaded_.swap(loaded);
    slots_.swap(slots);
    added_.Clear();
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
    const auto itemOf = [this](std::uint32_t slot) { return ItemIn(slot); };
    StableSort(slots_, itemOf, collator);
}
