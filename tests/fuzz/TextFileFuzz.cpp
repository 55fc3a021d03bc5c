// Fuzzes the text-file reader against the plain statement of its line rules, with buffer
// sizes that split the input at every kind of place.
#include "FuzzFolder.h"
#include "tests/support/ReferenceLineRules.h"
#include "textfile/TextFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    if (size == 0)
        return 0;
    // The first byte picks the buffer size; the rest is the file.
    const std::size_t bufferSize = 1 + data[0] % 16;
    WriteFuzzFile("alphabet.txt", data + 1, size - 1);
    const auto expected = ReferenceTextFileLines({reinterpret_cast<const char*>(data + 1), size - 1});

    for (std::size_t buffer : {bufferSize, TextFile::DefaultBufferSize}) {
        TextFile file(buffer);
        AssignFile(file, "C:\\alphabet.txt");
        Reset(file);
        std::vector<std::string> lines;
        AnsiString line;
        while (!Eof(file)) {
            ReadLn(file, line);
            lines.push_back(line);
            if (lines.size() > size + 1)
                std::abort(); // more lines than bytes: the reader does not move on
        }
        CloseFile(file);
        if (lines != expected)
            std::abort();
    }

    // The same as views of the buffer, two lines taking turns: the one read before must still
    // hold its text after the reader has read on, whatever it refilled meanwhile.
    for (std::size_t buffer : {bufferSize, TextFile::DefaultBufferSize}) {
        TextFile file(buffer);
        AssignFile(file, "C:\\alphabet.txt");
        Reset(file);
        std::vector<std::string> lines;
        TextLine views[2];
        while (!Eof(file)) {
            const std::size_t n = lines.size();
            ReadLn(file, views[n % 2]);
            lines.emplace_back(views[n % 2].View());
            if (n >= 1 && views[(n + 1) % 2].View() != lines[n - 1])
                std::abort();
            if (lines.size() > size + 1)
                std::abort();
        }
        CloseFile(file);
        if (lines != expected)
            std::abort();
    }
    return 0;
}
