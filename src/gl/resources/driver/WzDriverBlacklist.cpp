/*
 * Answers questions about the driver from one stored verdict. The first query judges the driver,
 * and later ones read what is stored until ForgetVerdict drops it, while CurrentVerdict only looks
 * and never judges. One mutex guards the verdict in all of these.
 */
#include "gl/resources/driver/WzDriverIssues.h"

#include <mutex>
#include <optional>

using namespace WzDriverIssues;

namespace
{
std::mutex g_verdictMutex;
std::optional<Verdict> g_verdict;

Verdict Judged()
{
    // The lock is held while judging, so threads that ask together wait for one judgement. Callers
    // get a copy, which a later ForgetVerdict cannot touch.
    const std::lock_guard lock(g_verdictMutex);
    if (!g_verdict)
        g_verdict = CheckDriverIssues();
    return *g_verdict;
}
} // namespace

Verdict WzDriverIssues::CurrentVerdict()
{
    const std::lock_guard lock(g_verdictMutex);
    return g_verdict.value_or(Verdict());
}

void CWzDriverBlacklist::ForgetVerdict()
{
    const std::lock_guard lock(g_verdictMutex);
    g_verdict.reset();
}

DriverBlackFlag CWzDriverBlacklist::DriverFlags()
{
    return Judged().flag;
}

int CWzDriverBlacklist::DisplayOptions()
{
    return Judged().displayOptions;
}

CWzString CWzDriverBlacklist::GetBlackListedDriverInfo()
{
    return Judged().information;
}

bool CWzDriverBlacklist::IsDriverBlackListed()
{
    return Judged().Has(kBlackListed);
}

bool CWzDriverBlacklist::IsXorModeDisabled()
{
    return Judged().Has(kNoXor);
}

bool CWzDriverBlacklist::IsBackBufferProblem()
{
    return Judged().Has(kBackBuffer);
}

bool CWzDriverBlacklist::IsIntelProblem()
{
    return Judged().Has(kIntel);
}

bool CWzDriverBlacklist::IsIntelAtomProblem()
{
    return Judged().Has(kIntelAtom);
}

bool CWzDriverBlacklist::IsIntelMonochromeTextures()
{
    return Judged().Has(kIntelMonochromeTextures);
}

bool CWzDriverBlacklist::IsIntelMaxFloatIssue()
{
    return Judged().Has(kIntelMaxFloat);
}
