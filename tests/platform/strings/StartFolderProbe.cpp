// A program that says "started", loads "C:\term.txt" once a line comes on its input, and
// prints the items, one a line, or the message of the error: a start, then a press, with
// whatever happens to the working folder in between.
#include "errors/Exceptions.h"
#include "strings/TStringList.h"

#include <iostream>
#include <string>

int main()
{
    std::cout << "started" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    TStringList list;
    try {
        list.LoadFromFile("C:\\term.txt");
    } catch (const EFOpenError& error) {
        std::cout << error.Message << '\n';
        return 0;
    }
    for (int i = 0; i < list.Count(); ++i)
        std::cout << list.Strings(i) << '\n';
    return 0;
}
