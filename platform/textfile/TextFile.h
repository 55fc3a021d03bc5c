// The text-file reader: a file variable bound to a path, opened for input, read line by
// line, closed. Each step reports failure by an error code; the checked forms below raise
// EInOutError from it, as the program's code expects.
#pragma once

#include "files/SharedReadFile.h"
#include "system/AnsiString.h"

#include <memory>
#include <string>
#include <string_view>

// The reader's error codes. Those in the message table have texts of their own; any
// other operating-system error is reported with its errno value.
struct InOutCode {
    int Value = 0;
    bool RawOsError = false; // Value is an errno outside the table

    explicit operator bool() const { return Value != 0; }
};

enum : int {
    ioFileNotFound = 2,
    ioInvalidFilename = 3,
    ioTooManyOpenFiles = 4,
    ioAccessDenied = 5,
    ioSharingViolation = 32,
    ioReadBeyondEnd = 100,
    ioDiskFull = 101,
    ioFileNotOpen = 103,
    ioNotOpenForInput = 104,
    ioInvalidNumericInput = 106,
};

InOutCode InOutCodeOfErrno(int osErrno);
AnsiString InOutErrorMessage(InOutCode code);
// Raises EInOutError for a failed step; does nothing for success.
void InOutCheck(InOutCode code);

class TextFile {
public:
    // Bytes fetched from the file at a time, unless the variable is made with another size.
    static constexpr std::size_t DefaultBufferSize = 256 * 1024;

    explicit TextFile(std::size_t bufferSize = DefaultBufferSize) : bufferSize_(bufferSize ? bufferSize : 1) {}

    void Assign(std::string_view drivePath);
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
    enum class Fill { Data, End, Error };
    Fill FillBuffer(InOutCode& code);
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

// The checked steps, named as the program's code names them.
void AssignFile(TextFile& file, std::string_view drivePath);
void Reset(TextFile& file);
bool Eof(TextFile& file);
void ReadLn(TextFile& file, AnsiString& line);
void CloseFile(TextFile& file);
