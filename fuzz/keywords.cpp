// A command's options and what the user types at its prompt.
//
// The input is text: the first line holds the global options, the second the local ones, each separated by "|";
// the third is what is typed; the rest is a prompt as a command or the command line writes it.

#include "FuzzApplication.h"

#include "input/prompts/WzKeywordsResolver.h"

namespace
{
CWzKeywordsResolver::Strings Options(const QString& line)
{
    CWzKeywordsResolver::Strings options;
    for (const QString& option : line.split('|'))
        options.emplace_back(option);
    return options;
}

/// Asks the resolver everything that a prompt asks of it.
void Resolve(const CWzKeywordsResolver& resolver, const CWzString& input)
{
    CWzString keyword, localWord;
    OdArray<int> indices;
    resolver.FindKeyword(input, keyword, indices);
    for (const int index : indices)
        if (index < 0 || index >= std::ssize(resolver.GetKeywords()))
            __builtin_trap();
    resolver.GetLocalKeyword(keyword, localWord);
}

void ReadBack(const CWzString& prompt)
{
    CWzKeywordsResolver::Strings keywords;
    for (const bool withAbbreviations : {false, true})
        CWzKeywordsResolver::GetKeywordsFromPrompt(prompt, keywords, withAbbreviations);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WzFuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kPromptLine = 3;
    const QStringList lines = WzFuzz::Lines(data, size);
    CWzKeywordsResolver resolver;
    resolver.SetKeywords(Options(lines.value(0)), Options(lines.value(1)));

    const CWzString input = lines.value(2);
    Resolve(resolver, input);
    Resolve(resolver, "_" + lines.value(2));
    ReadBack(resolver.GetKeywordsPrompt(&input));
    ReadBack(resolver.GetKeywordsPromptInclOr(nullptr));
    ReadBack(lines.mid(kPromptLine).join('\n'));
    return 0;
}
