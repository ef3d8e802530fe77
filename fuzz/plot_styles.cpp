// A plot-style file, read as a view reads one, and then asked for the style of every colour index.

#include "FuzzApplication.h"

#include "sdk/gi/OdPsPlotStyleTable.h"

#include <QBuffer>

namespace
{
/// A style that a table accepted must be one the pens can use. A negative lineweight leaves it to the object.
void CheckStyle(const OdPsPlotStyleData& style)
{
    constexpr double kWidestPenMillimetres = 1000.0;
    if (!(style.lineweight() <= kWidestPenMillimetres) || style.linetype() > OdPs::kLtpUseObject ||
        style.endStyle() > OdPs::kLesUseObject || style.joinStyle() > OdPs::kLjsUseObject ||
        style.fillStyle() > OdPs::kFsUseObject)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WzFuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = WzFuzz::Bytes(data, size);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const OdPsPlotStyleServicesPtr services = odrxDynamicLinker()->loadApp("PlotStyleServices");
    const OdPsPlotStyleTablePtr table = services->loadPlotStyleTable(file);
    if (!table)
        return 0;

    for (int index = 0; index <= OdCmEntityColor::kACImaximum + 1; ++index)
        if (const OdPsPlotStyleData* style = table->plotStyleAt(index))
            CheckStyle(*style);
    for (const char* name : {"Normal", "*", ""})
        if (const OdPsPlotStyleData* style = table->plotStyleAt(OdString(name)))
            CheckStyle(*style);
    return 0;
}
