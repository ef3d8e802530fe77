/*
 * Turns the argument list into a filled options structure, or throws with a message that tells the
 * user what would be accepted. `Parse` lets Qt split the arguments, then hands each value that was
 * given to a small checker for its kind. Options that were not given keep the defaults of the
 * structure.
 */
#include "host/viewer/WzViewerOptions.h"

#include <QCommandLineParser>

#include <stdexcept>

namespace
{
constexpr int kLongestSide = 16384;
constexpr int kLargestCount = 100'000'000;

// Never returns, so the checkers can go on after a call to it as if the value were good.
[[noreturn]] void Reject(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

/// The names are those of the enumerators, in their order.
template <class Enum>
Enum ParseChoice(const QString& what, const QString& text, const QStringList& names)
{
    // The position in the list becomes the enumerator's value, so "scatter", at index 2, gives
    // `Scatter`. The enumerators must therefore count from 0 without gaps. The comparison minds
    // case.
    if (!names.contains(text))
        Reject(QString("unknown %1 '%2'; choose from %3").arg(what, text, names.join(", ")));
    return Enum(names.indexOf(text));
}

// The upper bound is included. Text that is empty, not a whole number or too big for an int fails
// the conversion and is rejected like a number out of range.
int ParseNumber(const QString& what, const QString& text, int largest)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber || number < 0 || number > largest)
        Reject(QString("bad %1 '%2'; give a whole number from 0 to %3").arg(what, text, QString::number(largest)));
    return number;
}

QSize ParseSize(const QString& text)
{
    const QStringList sides = text.split('x');
    // A side that is no number converts to 0, and a wrong count of sides gives an invalid size;
    // `isEmpty` catches both. So "800x", "800" and "800x600x2" are all rejected by the one test
    // below.
    const QSize size = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
    if (size.isEmpty() || std::max(size.width(), size.height()) > kLongestSide)
        Reject(QString("bad size '%1'; give WxH, each from 1 to %2").arg(text, QString::number(kLongestSide)));
    return size;
}

// Only the ending is checked, in either case; whether the file can be written is not known here.
QString ParseOutput(const QString& text)
{
    if (!text.endsWith(".png", Qt::CaseInsensitive) && !text.endsWith(".pdf", Qt::CaseInsensitive))
        Reject(QString("bad output '%1'; give a file that ends in .png or .pdf").arg(text));
    return text;
}
} // namespace

// The names and ranges are spelled out by hand, so a change to what `Parse` accepts needs one here
// too.
QString CWzViewerOptions::Usage()
{
    return "usage: wzview [--sample plan|solids|scatter] [--count N] [--layout NAME]\n"
           "              [--renderer painter|gl-core|gl-glsl|gl-fixed] [--mode 0-6] [--size WxH]\n"
           "              [--output FILE.png|FILE.pdf]\n"
           "Shows a sample drawing in a window or, with --output, writes its picture.\n"
           "  --count   the number of lines in scatter\n"
           "  --layout  Model, or Sheet in plan\n"
           "  --mode    0 2D, 1 wireframe, 2 hidden line, 3 flat, 4 smooth, 5 and 6 those with edges\n"
           "  --output  a .png of what the window shows, alike on every renderer; a .pdf plot of the layout\n";
}

CWzViewerOptions CWzViewerOptions::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    // The value name makes the option take a value; without it Qt would treat the option as a
    // plain flag.
    for (const char* name : {"sample", "count", "layout", "renderer", "mode", "size", "output"})
        parser.addOption({name, {}, "value"});
    // Qt skips the first entry as the program's name, hence the one put in front. `parse` reports
    // an error back, where `process` would end the program.
    if (!parser.parse(QStringList("wzview") + arguments))
        Reject(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        Reject(QString("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    CWzViewerOptions options;
    // Asking for help does not skip the checks below: `--help --size 5` still throws.
    options.wantsHelp = parser.isSet("help");
    options.layout = parser.value("layout");
    if (parser.isSet("sample"))
        options.sample = ParseChoice<Sample>("sample", parser.value("sample"), {"plan", "solids", "scatter"});
    if (parser.isSet("count"))
        options.count = std::size_t(ParseNumber("count", parser.value("count"), kLargestCount));
    if (parser.isSet("renderer"))
        options.renderer = ParseChoice<WzRenderer>("renderer", parser.value("renderer"), wzRendererNames());
    if (parser.isSet("mode"))
        options.mode = OdDb::RenderMode(ParseNumber("mode", parser.value("mode"), OdDb::kGouraudShadedWithWireframe));
    if (parser.isSet("size"))
        options.size = ParseSize(parser.value("size"));
    if (parser.isSet("output"))
        options.output = ParseOutput(parser.value("output"));
    return options;
}
