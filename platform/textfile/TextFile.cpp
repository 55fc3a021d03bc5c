// The text-file reader: its line rules over a buffer that is refilled as it is used up.
#include "textfile/TextFile.h"

#include "files/DrivePath.h"

#include <cerrno>
#include <cstring>
#include <new>

using LineScan::CarriageReturn;
using LineScan::EndOfText;
using LineScan::LineFeed;

TextLine& TextLine::operator=(const TextLine& other)
{
    if (this != &other) {
        AnsiString copy(other.View());
        Detach();
        held_.swap(copy);
    }
    return *this;
}

void TextLine::clear()
{
    Detach();
    held_.clear();
}

void TextLine::Release()
{
    Detach();
    AnsiString().swap(held_);
}

void TextLine::Detach()
{
    if (source_) {
        source_->viewer_ = nullptr;
        source_ = nullptr;
    }
}

void TextLine::Hold()
{
    held_.assign(view_); // if this throws, the line still views the buffer as it was
    Detach();
}

TextFile::~TextFile()
{
    if (viewer_) {
        try {
            viewer_->Hold();
        } catch (const std::bad_alloc&) {
            viewer_->Release(); // no memory for the copy: better empty than a view of freed bytes
        }
    }
}

void TextFile::LetGoOfBuffer()
{
    if (viewer_)
        viewer_->Hold();
}

void TextFile::Assign(std::string_view drivePath)
{
    LetGoOfBuffer();
    if (IsOpen())
        file_.Close();
    path_ = PathToOpen(drivePath);
    pos_ = end_ = 0;
    ended_ = false;
}

InOutCode TextFile::Open()
{
    LetGoOfBuffer();
    if (IsOpen())
        file_.Close();
    pos_ = end_ = 0;
    ended_ = false;
    switch (file_.Open(path_)) {
    case SharedReadFile::Failure::None:
        break;
    case SharedReadFile::Failure::OsError:
        return InOutCodeOfErrno(file_.OsErrno());
    case SharedReadFile::Failure::IsFolder:
    case SharedReadFile::Failure::NotRegular:
        return {ioAccessDenied};
    case SharedReadFile::Failure::LockedByWriter:
        return {ioSharingViolation};
    }
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(bufferSize_);
    return {};
}

bool TextFile::BytesLeft(InOutCode& code)
{
    if (pos_ < end_)
        return true;
    LetGoOfBuffer();
    pos_ = end_ = 0;
    const long got = file_.Read(buffer_.get(), bufferSize_);
    if (got < 0) {
        code = InOutCodeOfErrno(errno);
        return false;
    }
    end_ = static_cast<std::size_t>(got);
    return got > 0;
}

InOutCode TextFile::AtEndOfBuffer(bool& atEnd)
{
    atEnd = true;
    if (!IsOpen())
        return {ioFileNotOpen};
    if (InOutCode code; !ended_ && !BytesLeft(code)) {
        if (code)
            return code;
        ended_ = true;
    }
    if (!ended_ && buffer_[pos_] == EndOfText)
        ended_ = true;
    atEnd = ended_;
    return {};
}

InOutCode TextFile::ReadLineAcrossBuffers(AnsiString& line)
{
    line.clear();
    if (!IsOpen())
        return {ioFileNotOpen};
    if (ended_)
        return {};
    try {
        return ReadLineParts(line);
    } catch (const std::bad_alloc&) {
        // A line too long for memory: what it had taken goes back before the error does.
        AnsiString().swap(line);
        throw;
    }
}

InOutCode TextFile::ReadLineParts(AnsiString& line)
{
    for (;;) {
        if (InOutCode code; !BytesLeft(code))
            return code; // at the end of the file: the last line needs no line end
        const char* data = buffer_.get();
        const char* begin = data + pos_;
        const char* stop = begin + LineScan::SpecialOffset(begin, end_ - pos_);
        line.append(begin, static_cast<std::size_t>(stop - begin));
        if (stop == data + end_) {
            pos_ = end_;
            continue;
        }
        pos_ = static_cast<std::size_t>(stop + 1 - data);
        switch (*stop) {
        case LineFeed:
            return {};
        case CarriageReturn:
            if (pos_ < end_ && data[pos_] == LineFeed) { // the common CR LF, in one step
                ++pos_;
                return {};
            }
            continue; // a lone CR, or one whose LF is in the next block: dropped either way
        default:
            return SkipRestOfLine(); // Ctrl-Z ends the line
        }
    }
}

InOutCode TextFile::SkipRestOfLine()
{
    for (;;) {
        if (InOutCode code; !BytesLeft(code)) {
            ended_ = !code;
            return code;
        }
        const char* begin = buffer_.get() + pos_;
        const char* limit = buffer_.get() + end_;
        const auto* lf
            = static_cast<const char*>(std::memchr(begin, LineFeed, static_cast<std::size_t>(limit - begin)));
        const char* stop = lf ? lf : limit;
        if (std::memchr(begin, EndOfText, static_cast<std::size_t>(stop - begin))) {
            ended_ = true;
            return {};
        }
        pos_ = static_cast<std::size_t>((lf ? lf + 1 : limit) - buffer_.get());
        if (lf)
            return {};
    }
}

InOutCode TextFile::Close()
{
    if (!IsOpen())
        return {ioFileNotOpen};
    LetGoOfBuffer();
    pos_ = end_ = 0;
    ended_ = false;
    return InOutCodeOfErrno(file_.Close());
}

void TextFile::Unbind()
{
    LetGoOfBuffer();
    file_.Close();
    path_.clear();
    pos_ = end_ = 0;
    ended_ = false;
}

void AssignFile(TextFile& file, std::string_view drivePath) { file.Assign(drivePath); }

void Reset(TextFile& file) { InOutCheck(file.Open()); }

void CloseFile(TextFile& file) { InOutCheck(file.Close()); }
