#include "DataFolderLock.h"
#include "Options.h"
#include "ProfileCommandLine.h"
#include "Runner.h"

int main(int argc, char** argv) {
    Options options;
    if (auto status = ParseOptions(argc, argv, options)) return *status;
    if (!options.profileCommand.empty()) return RunProfileCommand(options);
    // Held until the process ends: two games on one folder would each overwrite the other's progress.
    DataFolderLock lock;
    if (auto status = LockDataFolderForGame(options, lock)) return *status;
    return Runner(std::move(options)).Run();
}
