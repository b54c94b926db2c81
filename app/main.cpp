#include "Options.h"
#include "Runner.h"

int main(int argc, char** argv) {
    Options options;
    if (auto status = ParseOptions(argc, argv, options)) return *status;
    return Runner(std::move(options)).Run();
}
