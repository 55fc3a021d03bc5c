// stringsort: starts the platform, runs the window Form1 until it closes, and ends.
#include "MainBlock.h"
#include "application/PlatformApplication.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    PlatformApplication platform(argc, argv);
    return MainBlock(Form1);
}
