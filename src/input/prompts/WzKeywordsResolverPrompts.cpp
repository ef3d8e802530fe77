// Writing options as the command line's rich text, and reading them back from a prompt.

#include "input/prompts/WzKeywordsResolver.h"

#include "kernel/WzUtils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextDocument>

namespace
{
QString Translated(const char* text)
{
    return QCoreApplication::translate("CWzUserIOImpl", text);
}

QString FontTag(const CWzString& color)
{
    return QStringLiteral("<font color=\"%1\">").arg(color.toQString());
}

QString Underlined(const QString& text, const QString& abbreviation)
{
    if (const int position = text.indexOf(abbreviation); position >= 0)
        return text.left(position) + "<u>" + abbreviation + "</u>" + text.mid(position + abbreviation.size());

    QString marked;
    bool isPastDigit = false;
    for (const QChar character : text)
    {
        isPastDigit |= character.isDigit();
        marked += character.isDigit() || (character.isUpper() && !isPastDigit) ? "<u>" + QString(character) + "</u>"
                                                                               : QString(character);
    }
    return marked;
}

QString PlainText(const QString& richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

bool HasMarkup(QString prompt)
{
    const QString plain = PlainText(prompt);
    return plain != prompt.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&nbsp;", " ");
}

/// Removes the first element of a kind with its content; false when there is no whole one.
bool RemoveElement(QString& text, const QString& opening, const QString& closing)
{
    const int start = text.indexOf(opening);
    const int end = text.indexOf(closing);
    if (start < 0 || end < start)
        return false;
    text.remove(start, end + closing.size() - start);
    return true;
}

/// Drops what precedes the options: the line with the default, and the question or the statement in bold.
QString WithoutIntroduction(QString text)
{
    if (text.startsWith(Translated("Default:")))
        text = CWzString(text.mid(std::max(text.indexOf("<br>"), 0))).trimLeft("<br>").trimLeft().toQString();
    const int question = text.indexOf("?</b>");
    return text.mid((question >= 0 ? question : text.indexOf(".</b>")) + 1);
}

QString WithoutDecoration(QString text)
{
    RemoveElement(text, "<i>", "</i>");
    while (RemoveElement(text, "<b>", "</b>"))
    {
    }
    for (const QString& noise :
         QStringList{Translated("Options:"), "<b>", "</b>", "&raquo;", FontTag(CWzUtils::getKwdDefaultColor()),
                     FontTag(CWzUtils::getKwdOptionColor()), "</font>"})
        text.remove(noise);
    return text;
}

/// The first line, less the words that lead into it and on to the next.
CWzString OptionLine(CWzString text)
{
    text.trimLeft(Translated("Specify")).trimLeft();
    if (text.startsWith("<br>"))
        text.trimLeft("<br>").trimLeft(Translated("Specify")).trimLeft();
    const int lineEnd = text.find("<br>");
    if (lineEnd < 0)
        return text;
    text = text.left(lineEnd);
    const QString conjunction = Translated("or");
    if (text.toQString().endsWith(' ' + conjunction) || text.toQString() == conjunction)
        text.trimRight(conjunction).trimRight();
    return text;
}

/// "e<u>X</u>it" becomes "eXit" or, with its abbreviation, "eXit,X".
QString WithoutUnderlines(QString option, bool withAbbreviation)
{
    static const QRegularExpression underlined("<u>(.*?)</u>");
    QString abbreviation;
    for (auto matches = underlined.globalMatch(option); withAbbreviation && matches.hasNext();)
        abbreviation += matches.next().captured(1);
    option.remove("<u>").remove("</u>");
    return abbreviation.isEmpty() ? option : option + ',' + abbreviation;
}
} // namespace

CWzString CWzKeywordsResolver::GetKeywordsPrompt(const CWzString* defaultValue) const
{
    return JoinOptions(defaultValue, ", ");
}

CWzString CWzKeywordsResolver::GetKeywordsPromptInclOr(const CWzString* defaultValue) const
{
    return JoinOptions(defaultValue, Translated(" or "));
}

CWzString CWzKeywordsResolver::JoinOptions(const CWzString* defaultValue, const QString& lastSeparator) const
{
    const QString font = FontTag(CWzUtils::getKwdOptionColor());
    QStringList options;
    for (std::size_t index = 0; index < m_localPromptTexts.size(); ++index)
        options << font + Underlined(m_localPromptTexts[index].toQString(), m_localAbbreviations[index].toQString()) +
                       "</font>";
    if (defaultValue && !defaultValue->isEmpty())
        options << font + "<i>" + defaultValue->toQString() + "</i></font>";

    if (options.size() < 2)
        return options.value(0);
    const QString last = options.takeLast();
    return QString(options.join(", ") + lastSeparator + last);
}

bool CWzKeywordsResolver::GetKeywordsFromPrompt(const CWzString& prompt, Strings& keywords, bool withAbbreviations)
{
    keywords.clear();
    // These two only continue an earlier prompt.
    if (prompt.equalNoCase(QString("\n" + Translated("of "))) || prompt.equalNoCase(QString("\n" + Translated("to "))))
        return false;

    const QString text = CWzString(prompt).trimLeft().toQString();
    if (text.contains('[') && text.contains(']'))
        keywords = CWzString(PlainText(text).section('[', 1).section(']', 0, 0)).SplitW("/");
    else if (HasMarkup(text))
    {
        const QString options = WithoutDecoration(WithoutIntroduction(text)).replace(Translated(" or "), ",");
        for (const CWzString& option : OptionLine(options).SplitW(","))
            keywords.emplace_back(WithoutUnderlines(option.toQString(), withAbbreviations));
    }
    return !keywords.empty();
}
