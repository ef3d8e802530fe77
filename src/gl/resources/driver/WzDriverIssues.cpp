/*
 * Compares the driver and the system with the rows of the issue table and merges the matching ones
 * into one verdict. A row's system, renderer and vendor must fit first, and then its version test,
 * made on the OpenGL version string or on the system's modules. A match carries the version that
 * decided it, which becomes the verdict's information when the row black-lists.
 */
#include "gl/resources/driver/WzDriverIssueTable.h"
#include "kernel/WzGLDriverInfo.h"
#include "os/WzSystemFacts.h"

#include <QRegularExpression>

#include <algorithm>

namespace WzDriverIssues
{
namespace
{
/// The version that made a row match, which may be empty; no value when it does not match.
using Match = std::optional<QString>;

SystemKind KindOf(const CWzSystemFacts& facts)
{
    if (facts.windowsMajorVersion == 5)
        return kWindows5;
    if (facts.windowsMajorVersion != 6)
        return kAnySystem;
    // Version 6.3 counts as kWindows62 too. Major version 10 has already been answered with
    // kAnySystem, so it meets only rows that name no system.
    return facts.windowsMinorVersion == 0 ? kWindows60 : facts.windowsMinorVersion == 1 ? kWindows61 : kWindows62;
}

bool Matches(const Row& row, const QString& pattern, const CWzString& subject)
{
    // A column left out of a row sets no condition.
    if (pattern.isNull())
        return true;
    return row.usesExpressions ? subject.toQString().contains(QRegularExpression(pattern)) : subject == pattern;
}

/// Such lists compare as dotted versions do.
std::vector<qulonglong> Numbers(const QString& version)
{
    std::vector<qulonglong> numbers;
    // A part that is no number counts as 0. As numbers, 9.17 comes before 10.18, which a
    // comparison of text would reverse.
    for (const QString& part : version.split('.', Qt::SkipEmptyParts))
        numbers.push_back(part.toULongLong());
    return numbers;
}

QString LowerCaseFileName(const CWzSystemModule& module)
{
    return module.path.section(QRegularExpression(R"([/\\])"), -1).toLower();
}

bool IsAffectedVersion(const Row& row, const QString& version)
{
    if (!row.version)
        return true;
    if (row.test == kIcdEqual)
        return version == row.version;
    return row.test == kIcdBelow ? Numbers(version) < Numbers(row.version) : Numbers(version) > Numbers(row.version);
}

Match MatchModule(const Row& row, const std::vector<CWzSystemModule>& modules)
{
    // Without this, a row that names neither would match on its version alone, since null patterns
    // fit any module.
    if (!row.icdFile && !row.product)
        return {};
    for (const CWzSystemModule& module : modules)
        if (Matches(row, QString(row.icdFile).toLower(), LowerCaseFileName(module)) &&
            Matches(row, row.product, module.productName) && IsAffectedVersion(row, module.productVersion))
            return module.productVersion;
    return {};
}

bool IsInBuildRange(const QString& glVersion, const QString& range)
{
    const auto build = Numbers(QRegularExpression(R"((\d+)\.(\d+)\.(\d+)\.(\d+)$)").match(glVersion).captured());
    const auto bounds = QRegularExpression(R"((\d+\.\d+\.\d+\.\d+)?-(\d+\.\d+\.\d+\.\d+)?)").match(range);
    const auto low = Numbers(bounds.captured(1));
    const auto high = Numbers(bounds.captured(2));
    // Both bounds are exclusive. An empty low list is less than any build, but an empty high one
    // has to be tested for. The range "-8.15.10.2000" takes in build 8.15.10.1999 and not
    // 8.15.10.2000.
    return !build.empty() && !(low.empty() && high.empty()) && build > low && (high.empty() || build < high);
}

Match MatchRow(const Row& row, const CWzSystemFacts& system)
{
    if ((row.system != kAnySystem && row.system != KindOf(system)) ||
        !Matches(row, row.renderer, CWzGLDriverInfo::glRenderer()) ||
        !Matches(row, row.vendor, CWzGLDriverInfo::glVendor()))
        return {};

    const QString& glVersion = CWzGLDriverInfo::glVersion().toQString();
    switch (row.test)
    {
    case kNoTest:
        // An empty string is still a match; only an optional without a value means none.
        return QString();
    case kGLVersion:
        return Matches(row, row.version, glVersion) ? Match(row.version ? glVersion : QString()) : Match();
    case kBuildRange:
        return IsInBuildRange(glVersion, row.version) ? Match(glVersion) : Match();
    default:
        return MatchModule(row, system.modules);
    }
}
} // namespace

Verdict CheckDriverIssues()
{
    CWzSystemFacts system = wzGetSystemFacts();
    // MatchModule takes the first module that fits, so the sorting makes the file name decide
    // which one that is. Modules of the same name keep their order.
    std::ranges::stable_sort(system.modules, {}, LowerCaseFileName);

    Verdict verdict;
    for (const Row& row : kRows)
    {
        const Match match = MatchRow(row, system);
        if (!match)
            continue;
        verdict.issues |= row.issues;
        verdict.displayOptions |= row.displayOptions;
        if (row.issues & kBlackListed)
        {
            verdict.issues |= kNoXor;
            verdict.information = *match;
        }
        // Matching rows with the flags -2, 1 and 0 give 1: an undecided row leaves the choice to
        // the next.
        if (verdict.flag == kDriverUndecided)
            verdict.flag = DriverBlackFlag(row.flag);
    }
    return verdict;
}
} // namespace WzDriverIssues
