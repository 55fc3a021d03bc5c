// A program like stringsort whose main window fails while it is being built: the end-to-end
// test runs it to see the start-up error box and exit code 1 from a real process.
#include "app/MainBlock.h"
#include "application/PlatformApplication.h"

#include "errors/Exceptions.h"

#include <QWidget>

namespace {

class TBrokenForm : public QWidget {
public:
    TBrokenForm() { throw EFOpenError("Cannot open file \"C:\\layout.dfm\". No such file or directory"); }
};
TBrokenForm* BrokenForm = nullptr;

} // namespace

int main(int argc, char* argv[])
{
    PlatformApplication platform(argc, argv);
    return MainBlock(BrokenForm);
}
