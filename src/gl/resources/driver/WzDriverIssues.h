/// The table of known driver problems, and what it says of the driver in use.
#pragma once

#include "gl/resources/driver/WzDriverBlacklist.h"

namespace WzDriverIssues
{
enum Issue : std::uint32_t
{
    kBlackListed = 0x1,
    kNoXor = 0x2,
    kIntel = 0x4,
    kBackBuffer = 0x8,
    kIntelAtom = 0x10,
    kIntelMonochromeTextures = 0x20,
    kIntelMaxFloat = 0x40
};

/// All matching rows together.
struct Verdict
{
    bool Has(Issue issue) const { return (issues & issue) != 0; }

    std::uint32_t issues = 0;
    int displayOptions = 0;
    DriverBlackFlag flag = kDriverUndecided; ///< Of the first row that has one.
    CWzString information;                   ///< Of the last row that black-lists.
};

Verdict CheckDriverIssues();
/// What has been judged so far; nothing before the first query.
Verdict CurrentVerdict();
} // namespace WzDriverIssues
