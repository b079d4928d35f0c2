#pragma once

// Several test programs linked as one (cmake/test_bundle.py): each test's
// main() is registered under its program's name, and the bundle's own main()
// runs the one its first argument names.

#include <vector>

namespace quorent_bundle {

using Main = int (*)(int, char**);

struct Entry {
    const char* name;
    Main main;
};

// Filled as the units run their initialisers, before main().
inline std::vector<Entry>& entries()
{
    static std::vector<Entry> registered;
    return registered;
}

inline bool add(const char* name, Main main)
{
    entries().push_back(Entry { name, main });
    return true;
}

} // namespace quorent_bundle
