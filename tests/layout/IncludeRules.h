#pragma once
// Which folder of the tree may include which: the layering of the sources, as a table, and
// the reader that finds every include across a boundary the table does not allow.

#include <filesystem>
#include <string>
#include <vector>

struct IncludeBreach {
    std::string file;   // relative to the tree's root
    int line = 0;
    std::string rule;   // what the include breaks, in words
};

// Every breach in the tree under `root`: an include of our own header from a folder its
// folder may not use, a toolkit header outside the window layer, or an include of a
// header of ours the tree does not hold in any checked folder.
std::vector<IncludeBreach> FindIncludeBreaches(const std::filesystem::path& root);

// "file:line: rule", one a line.
std::string BreachLines(const std::vector<IncludeBreach>& breaches);
