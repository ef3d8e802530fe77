#include "sdk/db/entities/text/OdMTextLayout.h"

#include <QStringList>

namespace
{
const QLatin1String kCodesWithArgument("ACcFfHQTWp");
const QLatin1String kSwitchCodes("LlOoKk");
/// \U+ and four hexadecimal digits give a character by its number.
const QLatin1String kNumberedCharacter("U+");
constexpr int kCharacterNumberDigits = 4;
constexpr int kHexadecimal = 16;

/// The character that a numbered-character code at the position stands for, or 0.
QChar numberedCharacter(const QString& contents, int position)
{
    if (QStringView(contents).mid(position, kNumberedCharacter.size()) != kNumberedCharacter)
        return {};
    const QStringView digits = QStringView(contents).mid(position + kNumberedCharacter.size(), kCharacterNumberDigits);
    bool isNumber = false;
    const uint number = digits.size() == kCharacterNumberDigits ? digits.toUInt(&isNumber, kHexadecimal) : 0;
    return isNumber ? QChar(number) : QChar();
}

/// Appends what the code after a backslash stands for, and answers the position of the code's last character.
int expandCode(const QString& contents, int position, QString& plain)
{
    const QChar code = contents[position];
    if (const QChar numbered = numberedCharacter(contents, position); !numbered.isNull())
    {
        plain += numbered;
        return position + kNumberedCharacter.size() + kCharacterNumberDigits - 1;
    }
    if (code == u'S' || kCodesWithArgument.contains(code))
    {
        const int terminator = contents.indexOf(u';', position);
        const int end = terminator < 0 ? contents.size() : terminator;
        if (code == u'S') // A stacked fraction is written on one line.
            plain += contents.mid(position + 1, end - position - 1).replace(u'^', u'/').replace(u'#', u'/');
        return end;
    }
    // A column break goes on in the line below, since the text has one column.
    if (code == u'P' || code == u'N')
        plain += u'\n';
    else if (code == u'~')
        plain += QChar::Nbsp;
    else if (!kSwitchCodes.contains(code))
        plain += code;
    return position;
}
} // namespace

QString OdMTextLayout::plainText(const QString& contents)
{
    QString plain;
    for (int i = 0; i < contents.size(); ++i)
    {
        if (contents[i] == u'\\' && i + 1 < contents.size())
            i = expandCode(contents, i + 1, plain);
        else if (contents[i] != u'{' && contents[i] != u'}')
            plain += contents[i];
    }
    return plain;
}

std::vector<OdMTextLayout::Line> OdMTextLayout::breakLines(const QString& plain, double columnWidth,
                                                           const std::function<double(const QString&)>& measure)
{
    std::vector<Line> lines;
    for (const QString& paragraph : plain.split(u'\n'))
    {
        const QStringList words = columnWidth > 0.0 ? paragraph.split(u' ') : QStringList{paragraph};
        lines.push_back({words.first(), measure(words.first())});
        for (int i = 1; i < words.size(); ++i)
        {
            // The pen advances by each letter alone, so the line grows by what the space and the word add.
            const QString spacedWord = u' ' + words[i];
            if (const double width = lines.back().width + measure(spacedWord); width <= columnWidth)
                lines.back() = {lines.back().text + spacedWord, width};
            else
                lines.push_back({words[i], measure(words[i])});
        }
    }
    for (Line& line : lines)
        line.text.replace(QChar::Nbsp, u' ');
    return lines;
}
