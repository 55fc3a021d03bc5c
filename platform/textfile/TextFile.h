// The text-file reader: a file variable bound to a path, opened for input, read line by
// line, closed. Each step reports failure by an error code; the checked forms below raise
// EInOutError from it, as the program's code expects.
#pragma once

#include "files/SharedReadFile.h"
#include "system/AnsiString.h"
#include "textfile/InOutErrors.h"
#include "textfile/LineScan.h"

#include <memory>
#include <string>
#include <string_view>

class TextFile {
public:
    // Bytes fetched from the file at a time, unless the variable is made with another size:
    // few enough that the buffer stays in the processor's nearest caches while it is read
    // (a quarter megabyte took a tenth longer over a million lines).
    static constexpr std::size_t DefaultBufferSize = 64 * 1024;

    explicit TextFile(std::size_t bufferSize = DefaultBufferSize) : bufferSize_(bufferSize ? bufferSize : 1) {}

    void Assign(std::string_view drivePath);
    // Opens the bound file for input. The lines are those of the file as it was then: reading
    // ends at the size it had (see SharedReadFile::Read).
    InOutCode Open();
    // True when no line is left; reads ahead to find out.
    InOutCode AtEnd(bool& atEnd);
    // The rest of the current line (without its line end), then past the line end.
    InOutCode ReadLine(AnsiString& line);
    InOutCode Close();
    // Back to the state of a new variable: closed and bound to nothing.
    void Unbind();

    bool IsOpen() const { return file_.IsOpen(); }

private:
    // True when a byte is there at pos_, after fetching the next block once the buffer is
    // used up; false at the end of the file, or when the fetch failed (`code` says why).
    bool BytesLeft(InOutCode& code);
    // AtEnd when no line begins in the buffer; ReadLine when the line does not end in the
    // buffer at LF or CR LF.
    InOutCode AtEndOfBuffer(bool& atEnd);
    InOutCode ReadLineAcrossBuffers(AnsiString& line);
    InOutCode ReadLineParts(AnsiString& line); // the loop of the one above

    // Skips the rest of the physical line after a Ctrl-Z; a further Ctrl-Z ends the input.
    InOutCode SkipRestOfLine();

    std::size_t bufferSize_;
    std::string path_;
    SharedReadFile file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false; // a Ctrl-Z or the end of the file has been met where a line begins
};

// The common cases, inline: they run once a line, and a million lines are nothing unusual.
inline InOutCode TextFile::AtEnd(bool& atEnd)
{
    if (pos_ < end_ && !ended_ && buffer_[pos_] != LineScan::EndOfText) { // a line begins in the buffer
        atEnd = false;
        return {};
    }
    return AtEndOfBuffer(atEnd);
}

inline InOutCode TextFile::ReadLine(AnsiString& line)
{
    if (pos_ < end_ && !ended_) {
        const char* begin = buffer_.get() + pos_;
        const std::size_t length = LineScan::SpecialOffset(begin, end_ - pos_);
        const std::size_t stop = pos_ + length;
        std::size_t next = 0;
        if (stop < end_ && buffer_[stop] == LineScan::LineFeed)
            next = stop + 1;
        else if (stop + 1 < end_ && buffer_[stop] == LineScan::CarriageReturn
            && buffer_[stop + 1] == LineScan::LineFeed)
            next = stop + 2;
        if (next != 0) {
            line.assign(begin, length);
            pos_ = next;
            return {};
        }
    }
    return ReadLineAcrossBuffers(line);
}

// The checked steps, named as the program's code names them.
void AssignFile(TextFile& file, std::string_view drivePath);
void Reset(TextFile& file);
inline bool Eof(TextFile& file)
{
    bool atEnd = true;
    InOutCheck(file.AtEnd(atEnd));
    return atEnd;
}
inline void ReadLn(TextFile& file, AnsiString& line) { InOutCheck(file.ReadLine(line)); }
void CloseFile(TextFile& file);
