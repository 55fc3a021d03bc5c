#include "strings/TStringList.h"

#include "collation/LocaleCollator.h"
#include "collation/SortOrder.h"
#include "errors/Exceptions.h"
#include "files/DrivePath.h"
#include "files/SharedReadFile.h"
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
    case SharedReadFile::Failure::IsFolder: return EISDIR;
    case SharedReadFile::Failure::NotRegular: return EACCES;
    case SharedReadFile::Failure::LockedByWriter: return EBUSY;
    default: return osErrno;
    }
}

// All the file's bytes in one buffer. The size at opening is only a first guess: what the
// file holds when it is read is what counts.
std::vector<char> ReadAll(SharedReadFile& file, const std::string& path)
{
    if (file.Size() > TStringList::MaxBytes)
        throw std::bad_alloc();
    std::vector<char> bytes(static_cast<std::size_t>(file.Size()) + 1); // +1: the end shows in the same read
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > TStringList::MaxBytes)
                throw std::bad_alloc();
            bytes.resize(std::min(2 * bytes.size(), TStringList::MaxBytes + 1));
        }
        const long got = file.Read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            RaiseOpenError(path, errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

// Cuts the text at its first byte 0 and splits it into items where lines end, moving each
// item down over the line ends before it, so the items lie one after another in `bytes`.
void SplitLines(std::vector<char>& bytes, std::vector<std::uint32_t>& ends)
{
    char* const data = bytes.data();
    std::size_t size = bytes.size();
    if (const void* nul = std::memchr(data, '\0', size))
        size = static_cast<std::size_t>(static_cast<const char*>(nul) - data);

    std::size_t kept = 0;
    std::size_t begin = 0;
    while (begin < size) {
        std::size_t end = begin;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        if (kept != begin)
            std::memmove(data + kept, data + begin, end - begin);
        kept += end - begin;
        if (ends.size() >= TStringList::MaxCount)
            throw std::bad_alloc();
        ends.push_back(static_cast<std::uint32_t>(kept));
        if (end == size)
            break;
        begin = end + 1;
        if (data[end] == '\r' && begin < size && data[begin] == '\n')
            ++begin;
    }
    bytes.resize(kept);
}

} // namespace

std::string_view TStringList::Strings(int index) const
{
    const auto at = static_cast<std::size_t>(index);
    const Span span = order_.empty() ? StoredSpan(at) : order_[at];
    return {bytes_.data() + span.Begin, span.End - span.Begin};
}

int TStringList::Add(std::string_view item)
{
    if (ends_.size() >= MaxCount || item.size() > MaxBytes - bytes_.size())
        throw std::bad_alloc();
    // Room first, so that a failure leaves the list as it was.
    if (ends_.size() == ends_.capacity())
        ends_.reserve(ends_.empty() ? 64 : 2 * ends_.size());
    if (!order_.empty() && order_.size() == order_.capacity())
        order_.reserve(2 * order_.size());
    const auto begin = static_cast<std::uint32_t>(bytes_.size());
    bytes_.insert(bytes_.end(), item.begin(), item.end());
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    if (!order_.empty())
        order_.push_back({begin, ends_.back()});
    return Count() - 1;
}

void TStringList::LoadFromFile(std::string_view fileName)
{
    const std::string path = LocalPathOf(fileName);
    SharedReadFile file;
    if (const auto failure = file.Open(path); failure != SharedReadFile::Failure::None)
        RaiseOpenError(path, ErrnoOf(failure, file.OsErrno()));
    std::vector<char> bytes = ReadAll(file, path);
    file.Close();

    std::vector<std::uint32_t> ends;
    SplitLines(bytes, ends);
    bytes_.swap(bytes);
    ends_.swap(ends);
    order_.clear();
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
    const std::vector<std::uint32_t> order = StableSortOrder(
        ends_.size(), [this](std::size_t index) { return Strings(static_cast<int>(index)); }, collator);
    std::vector<Span> spans(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        spans[k] = order_.empty() ? StoredSpan(order[k]) : order_[order[k]];
    order_.swap(spans);
}
