// The error classes that operations raise and the application's error display shows.
#pragma once

#include "system/AnsiString.h"

#include <exception>

// Base of every error the program raises: a class name and a message text.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    virtual const char* ClassName() const noexcept { return "Exception"; }

    AnsiString Message;
};

// A step of the text-file reader failed; ErrorCode is the reader's code.
class EInOutError : public Exception {
public:
    EInOutError(int errorCode, AnsiString message) : Exception(std::move(message)), ErrorCode(errorCode) {}
    const char* ClassName() const noexcept override { return "EInOutError"; }

    int ErrorCode;
};

// A file stream could not be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EFOpenError"; }
};

// A control refused what it was asked to hold.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EOutOfResources"; }
};
