#pragma once

#include "kernel/WzString.h"

/// The options of a prompt: for each, the keyword that a command understands and the one that the user sees.
class CWzKeywordArray : public std::vector<std::pair<CWzString, CWzString>>
{
public:
    using vector::vector;

    const CWzString& global(std::size_t index) const { return at(index).first; }
    const CWzString& local(std::size_t index) const { return at(index).second; }
};
