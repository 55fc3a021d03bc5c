// The text-file reader: a file variable bound to a path, opened for input, read line by
// line, closed. Each step reports failure by an error code; the checked forms below raise
// EInOutError from it, as the program's code expects.
#pragma once

#include "files/SharedReadFile.h"
#include "system/AnsiString.h"
#include "textfile/InOutErrors.h"
#include "textfile/LineScan.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class TextFile;

// A line as the reader hands it out. A line that lies whole in the reader's buffer is a view
// of it, not a copy: a million short lines cost less that way than the copies do. Before the
// reader reuses its buffer (reads on, opens, closes or goes), the line it still shows is
// copied into the line's own bytes, so that a line stays what was read.
class TextLine {
public:
    TextLine() = default;
    TextLine(const TextLine& other) : held_(other.View()) {}
    TextLine& operator=(const TextLine& other);
    ~TextLine() { Detach(); }

    std::string_view View() const { return source_ ? view_ : std::string_view(held_); }
    operator std::string_view() const { return View(); }
    std::size_t size() const { return View().size(); }
    bool empty() const { return View().empty(); }
    void clear();
    // Empty, with the bytes it held given back.
    void Release();
    // The bytes it holds room for (a view needs none).
    std::size_t capacity() const { return held_.capacity(); }

    friend bool operator==(const TextLine& a, std::string_view b) { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const TextLine& line) { return out << line.View(); }

private:
    friend class TextFile;
    void Detach(); // stops viewing the reader's buffer, keeping nothing
    void Hold();   // copies the bytes it views into its own

    AnsiString held_;
    std::string_view view_; // while source_ is set
    TextFile* source_ = nullptr;
};

class TextFile {
public:
    // Bytes fetched from the file at a time, unless the variable is made with another size:
    // few enough that the buffer stays in the processor's nearest caches while it is read
    // (a quarter megabyte took a tenth longer over a million lines).
    static constexpr std::size_t DefaultBufferSize = 64 * 1024;

    explicit TextFile(std::size_t bufferSize = DefaultBufferSize) : bufferSize_(bufferSize ? bufferSize : 1) {}
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void Assign(std::string_view drivePath);
    // Opens the bound file for input. The lines are those of the file as it was then: reading
    // ends at the size it had (see SharedReadFile::Read).
    InOutCode Open();
    // True when no line is left; reads ahead to find out.
    InOutCode AtEnd(bool& atEnd);
    // The rest of the current line (without its line end), then past the line end.
    InOutCode ReadLine(AnsiString& line);
    // The same, as a view of the buffer where the line lies whole in it.
    InOutCode ReadLine(TextLine& line);
    InOutCode Close();
    // Back to the state of a new variable: closed and bound to nothing.
    void Unbind();

    bool IsOpen() const { return file_.IsOpen(); }

private:
    friend class TextLine;

    // The line that lies whole in the buffer from pos_, ending at LF or CR LF there: true, and
    // pos_ past its end, when there is one.
    bool WholeLine(const char*& begin, std::size_t& length);
    // The buffer is about to change: the line that views it takes a copy.
    void LetGoOfBuffer();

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
    bool ended_ = false;         // a Ctrl-Z or the end of the file has been met where a line begins
    TextLine* viewer_ = nullptr; // the line that views the buffer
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

inline bool TextFile::WholeLine(const char*& begin, std::size_t& length)
{
    if (pos_ >= end_ || ended_)
        return false;
    begin = buffer_.get() + pos_;
    length = LineScan::SpecialOffset(begin, end_ - pos_);
    const std::size_t stop = pos_ + length;
    if (stop < end_ && buffer_[stop] == LineScan::LineFeed)
        pos_ = stop + 1;
    else if (stop + 1 < end_ && buffer_[stop] == LineScan::CarriageReturn && buffer_[stop + 1] == LineScan::LineFeed)
        pos_ = stop + 2;
    else
        return false;
    return true;
}

inline InOutCode TextFile::ReadLine(AnsiString& line)
{
    const char* begin = nullptr;
    std::size_t length = 0;
    if (WholeLine(begin, length)) {
        line.assign(begin, length);
        return {};
    }
    return ReadLineAcrossBuffers(line);
}

inline InOutCode TextFile::ReadLine(TextLine& line)
{
    const char* begin = nullptr;
    std::size_t length = 0;
    if (WholeLine(begin, length)) {
        if (line.source_ != this) {
            LetGoOfBuffer();
            line.Detach();
            line.source_ = this;
            viewer_ = &line;
        }
        line.view_ = {begin, length};
        return {};
    }
    line.Detach();
    return ReadLineAcrossBuffers(line.held_);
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
inline void ReadLn(TextFile& file, TextLine& line) { InOutCheck(file.ReadLine(line)); }
void CloseFile(TextFile& file);
