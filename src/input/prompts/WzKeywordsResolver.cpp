#include "input/prompts/WzKeywordsResolver.h"

#include "kernel/WzSettings.h"

#include <QLocale>
#include <QStringList>

namespace
{
enum class Match
{
    None,
    Partial,
    Exact
};

bool IsAbbreviating(QChar character)
{
    return character.isUpper() || character.isDigit();
}

/// The first run of capitals and digits, or from its start to the end of a word that is numbered.
QString MarkedAbbreviation(const QString& word)
{
    const auto first = std::ranges::find_if(word, IsAbbreviating);
    if (first == word.end())
        return {};
    const auto last =
        first->isDigit() && word.back().isDigit() ? word.end() : std::find_if_not(first, word.end(), IsAbbreviating);
    return QString(first, static_cast<int>(last - first));
}

Match Compare(const QString& input, const QString& word, const QString& abbreviation)
{
    if (input.size() <= abbreviation.size())
    {
        if (!abbreviation.startsWith(input, Qt::CaseInsensitive))
            return Match::None;
        return input.size() == abbreviation.size() ? Match::Exact : Match::Partial;
    }

    // More than the abbreviation: it must be a piece of the word that starts where the word or its abbreviation does.
    const int position = word.indexOf(input, 0, Qt::CaseInsensitive);
    const bool startsWell = position == 0 || (position == 1 && word.startsWith('_')) ||
                            (position > 0 && position == word.indexOf(abbreviation, 0, Qt::CaseInsensitive));
    const bool isMeant = (startsWell && input.contains(abbreviation, Qt::CaseInsensitive)) ||
                         input.compare(word, Qt::CaseInsensitive) == 0;
    return isMeant ? Match::Exact : Match::None;
}

/// Where local words are awkward to type, the global ones are understood without an underscore.
bool AcceptsGlobalKeywords()
{
    constexpr std::int16_t kSystemLanguage = 0;
    constexpr std::array<std::int16_t, 4> kEastAsianLanguages{6, 8, 9, 13};
    if (WzSettings().language != kSystemLanguage)
        return std::ranges::count(kEastAsianLanguages, WzSettings().language) > 0;
    const QLocale::Language language = QLocale::system().language();
    return language == QLocale::Japanese || language == QLocale::Chinese || language == QLocale::Korean;
}
} // namespace

void CWzKeywordsResolver::SetKeywords(const Strings& global, const Strings& local)
{
    CWzKeywordArray pairs(std::max(global.size(), local.size()));
    for (std::size_t index = 0; index < pairs.size(); ++index)
        pairs[index] = {index < global.size() ? global[index] : CWzString(),
                        index < local.size() ? local[index] : CWzString()};
    SetKeywords(pairs);
}

void CWzKeywordsResolver::SetKeywords(const CWzKeywordArray& keywords)
{
    *this = {};
    for (std::size_t index = 0; index < keywords.size(); ++index)
    {
        ParseAbbreviation(keywords.global(index), m_keywords.emplace_back(), m_abbreviations.emplace_back());
        ParseAbbreviation(keywords.local(index), m_localKeywords.emplace_back(), m_localAbbreviations.emplace_back());
        m_localPromptTexts.emplace_back(keywords.local(index).toQString().section(',', 0, 0));
    }
}

void CWzKeywordsResolver::ParseAbbreviation(const CWzString& definition, CWzString& word, CWzString& abbreviation)
{
    const QString& text = definition.toQString();
    const QStringList parts = text.section(',', 0, 0).split(' ', Qt::SkipEmptyParts);
    QStringList carriers;
    if (text.contains(','))
    {
        abbreviation = text.section(',', 1);
        carriers = parts.filter(abbreviation.toQString());
    }
    else
    {
        std::ranges::copy_if(parts, std::back_inserter(carriers),
                             [](const QString& part) { return std::ranges::any_of(part, IsAbbreviating); });
        abbreviation = MarkedAbbreviation(carriers.value(0));
        if (carriers.isEmpty() && parts.size() == 1)
        {
            carriers = parts;
            abbreviation = parts.front();
        }
    }
    word = carriers.size() > 1 ? text : carriers.value(0);
}

void CWzKeywordsResolver::FindKeyword(const CWzString& input, CWzString& keyword, OdArray<int>& indices) const
{
    OdArray<int> found;
    const bool isGlobal = input.startsWith("_") || m_localKeywords.empty();
    if (!input.isEmpty() && !isGlobal)
        FindKeywordInArray(input, m_localKeywords, m_localAbbreviations, found);
    if (!input.isEmpty() && found.isEmpty() && (isGlobal || AcceptsGlobalKeywords()))
        FindKeywordInArray(DeleteUnderscoreSymbol(input), m_keywords, m_abbreviations, found);

    keyword = found.size() == 1 ? m_keywords[found.first()] : input;
    indices.append(found);
}

void CWzKeywordsResolver::FindKeywordInArray(const CWzString& input, const Strings& words, const Strings& abbreviations,
                                             OdArray<int>& indices)
{
    // An exact match beats a partial one, and of equal matches the one with the longer abbreviation wins.
    std::pair best(Match::Partial, 0);
    OdArray<int> winners;
    for (int index = 0; index < std::ssize(words); ++index)
    {
        const std::pair rank(Compare(input.toQString(), words[index].toQString(), abbreviations[index].toQString()),
                             abbreviations[index].getLength());
        if (rank > best)
            winners.clear();
        if (rank >= best)
        {
            best = rank;
            winners.append(index);
        }
    }
    indices.append(winners);
}

CWzString CWzKeywordsResolver::DeleteUnderscoreSymbol(const CWzString& text)
{
    return text.startsWith("_") ? text.mid(1) : text;
}

bool CWzKeywordsResolver::GetLocalKeyword(const CWzString& globalWord, CWzString& localWord) const
{
    const auto found =
        std::ranges::find_if(m_keywords, [&](const CWzString& word) { return word.equalNoCase(globalWord); });
    localWord = found == m_keywords.end() ? globalWord : m_localKeywords[found - m_keywords.begin()];
    return found != m_keywords.end();
}
