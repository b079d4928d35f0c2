// The main() of a bundle of test programs: `<bundle> <test> [Qt Test arguments]`
// runs that test as its own program ran, its name in place of the program's.

#include "support/TestBundle.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    using namespace quorent_bundle;
    const char* wanted = argc > 1 ? argv[1] : nullptr;
    for (const Entry& entry : entries()) {
        if (!wanted || std::strcmp(entry.name, wanted) != 0)
            continue;
        // The test sees the command line its own program had: the program
        // (named as the test, beside the bundle), then the test's arguments.
        std::string self = argv[0];
        const std::size_t slash = self.rfind('/');
        self = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + wanted;
        argv[1] = self.data();
        return entry.main(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "%s: name one of its tests:\n", argc > 0 ? argv[0] : "bundle");
    for (const Entry& entry : entries())
        std::fprintf(stderr, "  %s\n", entry.name);
    return 2;
}
