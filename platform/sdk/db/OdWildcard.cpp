/*
 * Matches text against wildcard patterns directly, without compiling them first. odutWcMatch cuts
 * the list at its commas and tries the alternatives in turn, and matchesPattern walks one of them
 * along the text. Both advance by elementLength, so they agree on where an escape or a bracketed
 * set ends.
 */
#include "sdk/db/OdWildcard.h"

#include "sdk/rx/OdString.h"

#include <QStringView>

#include <algorithm>

namespace
{
constexpr QChar kEscape = u'`';
constexpr QChar kNegation = u'~';
constexpr QChar kAnyRun = u'*';
constexpr QChar kSeparator = u',';

/// The length of the pattern's first element: an escaped character, a bracketed set or a single character. A
/// bracket that is never closed stands for itself.
qsizetype elementLength(QStringView pattern)
{
    // An escape that ends the pattern has nothing to protect; its length is 1 and it matches
    // itself.
    if (pattern[0] == kEscape)
        return std::min<qsizetype>(2, pattern.size());
    if (pattern[0] != u'[')
        return 1;
    // A closing bracket in first place is a member of the set.
    const qsizetype firstMember = pattern.mid(1).startsWith(kNegation) ? 2 : 1;
    const qsizetype end = pattern.indexOf(u']', firstMember + 1);
    return end < 0 ? 1 : end + 1;
}

bool isInSet(QChar character, QStringView set)
{
    if (set.startsWith(kNegation))
        return !isInSet(character, set.mid(1));
    while (!set.isEmpty())
    {
        constexpr qsizetype kRangeLength = 3;
        // In "a-c" the hyphen makes a range; in "a-" too few characters are left, so both stand
        // for themselves.
        const bool isRange = set.size() >= kRangeLength && set[1] == u'-';
        if (character >= set[0] && character <= set[isRange ? kRangeLength - 1 : 0])
            return true;
        set = set.mid(isRange ? kRangeLength : 1);
    }
    return false;
}

bool matchesElement(QChar character, QStringView element)
{
    // Only an escaped pair or a closed set is this long; an unclosed bracket goes on to the
    // default case.
    if (element.size() > 1)
        return element[0] == kEscape ? character == element[1] : isInSet(character, element.mid(1, element.size() - 2));
    switch (element[0].unicode())
    {
    case u'?':
        return true;
    case u'#':
        return character.isDigit();
    case u'@':
        return character.isLetter();
    case u'.':
        return !character.isLetterOrNumber();
    default:
        return character == element[0];
    }
}

/// After a mismatch only the latest asterisk takes one more character, which keeps the work quadratic at worst.
bool matchesPattern(QStringView text, QStringView pattern)
{
    QStringView retryText;
    QStringView retryPattern;
    while (!text.isEmpty() || !pattern.isEmpty())
    {
        if (pattern.startsWith(kAnyRun))
        {
            retryPattern = pattern = pattern.mid(1);
            retryText = text;
        }
        else if (!text.isEmpty() && !pattern.isEmpty() && matchesElement(text[0], pattern.left(elementLength(pattern))))
        {
            text = text.mid(1);
            pattern = pattern.mid(elementLength(pattern));
        }
        else if (!retryText.isEmpty())
        {
            // With "aab" against "*ab", the b fails on the second a; the asterisk then takes the
            // first a, and "ab" matches from there.
            text = retryText = retryText.mid(1);
            pattern = retryPattern;
        }
        else
            return false;
    }
    return true;
}
} // namespace

bool odutWcMatch(const OdString& text, const OdString& patterns)
{
    const QStringView subject = text.toQString();
    QStringView rest = patterns.toQString();
    while (true)
    {
        qsizetype length = 0;
        // Stepping by whole elements keeps the comma in "[,;]" or "`," from ending the pattern.
        while (length < rest.size() && rest[length] != kSeparator)
            length += elementLength(rest.mid(length));
        // May be empty, as after a final comma; it then matches only empty text.
        const QStringView pattern = rest.left(length);
        if (pattern.startsWith(kNegation) ? !matchesPattern(subject, pattern.mid(1)) : matchesPattern(subject, pattern))
            return true;
        if (length == rest.size())
            return false;
        rest = rest.mid(length + 1);
    }
}

bool odutWcMatchNoCase(const OdString& text, const OdString& patterns)
{
    // The pattern is folded too, so "[a-f]" becomes "[A-F]" and still covers a d.
    return odutWcMatch(text.toUpper(), patterns.toUpper());
}
