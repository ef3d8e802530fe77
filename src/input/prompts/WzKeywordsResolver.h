#pragma once

#include "common/WzExport.h"
#include "kernel/WzKeywordArray.h"
#include "sdk/rx/OdArray.h"

/// The options of a command's prompt: finds the one that a typed text means, and writes them for the command line.
///
/// An option is given as a word whose capitals and digits are its abbreviation ("eXit"), or with the abbreviation
/// after a comma ("Width,Wi"). It has a global form, which commands understand, and a local one, which users see.
class WZRENDER_EXPORT CWzKeywordsResolver
{
public:
    using Strings = std::vector<CWzString>;

    /// The shorter list is padded with empty options.
    void SetKeywords(const Strings& global, const Strings& local);
    void SetKeywords(const CWzKeywordArray& keywords);

    const Strings& GetKeywords() const { return m_keywords; }
    const Strings& GetAbbreviations() const { return m_abbreviations; }
    const Strings& GetKeywordsLocal() const { return m_localKeywords; }
    const Strings& GetLocalAbbreviations() const { return m_localAbbreviations; }

    /// Appends the options that the input may mean. With exactly one, `keyword` is its global word; else the input.
    /// A leading underscore asks for the global forms.
    void FindKeyword(const CWzString& input, CWzString& keyword, OdArray<int>& indices) const;
    /// False, with the global word itself, for an unknown one.
    bool GetLocalKeyword(const CWzString& globalWord, CWzString& localWord) const;

    /// The options, and a default that may be null, as rich text with the abbreviations underlined.
    CWzString GetKeywordsPrompt(const CWzString* defaultValue) const;
    /// The same with "or" before the last.
    CWzString GetKeywordsPromptInclOr(const CWzString* defaultValue) const;
    /// Recovers the options from "... [Width/Height]:" or from the command line's rich text; false when there are none.
    static bool GetKeywordsFromPrompt(const CWzString& prompt, Strings& keywords, bool withAbbreviations);

private:
    static void ParseAbbreviation(const CWzString& definition, CWzString& word, CWzString& abbreviation);
    static void FindKeywordInArray(const CWzString& input, const Strings& words, const Strings& abbreviations,
                                   OdArray<int>& indices);
    static CWzString DeleteUnderscoreSymbol(const CWzString& text);
    CWzString JoinOptions(const CWzString* defaultValue, const QString& lastSeparator) const;

    // Index i of each describes the same option.
    Strings m_keywords;
    Strings m_abbreviations;
    Strings m_localKeywords;
    Strings m_localAbbreviations;
    Strings m_localPromptTexts;
};
