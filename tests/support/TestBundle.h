#pragma once

// Several test programs linked as one (cmake/test_bundle.py): each test's
// main() is registered under its program's name, and the bundle's own main()
// runs the one its first argument names.

namespace quorent_bundle {

using Main = int (*)(int, char**);

struct Entry {
    const char* name;
    Main main;
};

// Registered in the order the sources run their initialisers; at most a few
// dozen, so a fixed table does.
inline constexpr int kMaxEntries = 64;

inline Entry* entries()
{
    static Entry table[kMaxEntries] {};
    return table;
}

inline int& entryCount()
{
    static int count = 0;
    return count;
}

inline bool add(const char* name, Main main)
{
    if (entryCount() >= kMaxEntries)
        return false;
    entries()[entryCount()++] = Entry { name, main };
    return true;
}

} // namespace quorent_bundle
