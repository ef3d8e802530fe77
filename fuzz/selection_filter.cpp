// A selection filter as a program of the host writes one: a list of group codes and values with "<AND", "<OR",
// "<XOR" and "<NOT" groups.
//
// The input is text, one item a line: the group code, a letter for the kind of value and the value. The kinds are
// s (text), i (integer), r (real), p (point "x,y,z"), e (the entity of that number in the drawing), and - (none):
//     -4 s <OR
//     8 s WALL*
//     62 i 1
//     -4 s OR>

#include "FuzzApplication.h"

#include "host/WzEntityBuilders.h"
#include "host/WzHostDocument.h"
#include "kernel/WzResbuf.h"
#include "selection/WzSelectionFilter.h"

using namespace WzBuild;

namespace
{
/// A few objects that the common conditions tell apart, and one that is no entity.
std::vector<OdDbObjectId> AddObjects(CWzHostDocument& document)
{
    CWzDatabase& database = document.Database();
    const OdDbObjectId walls = AddLayer(database, "WALL-1");
    const OdDbObjectId block = AddBlock(database, "DOOR", {Line({0, 0}, {1, 0})});
    return {document.Add(Line({0, 0}, {10, 5}).Color(1)), document.Add(Circle({3, 3, 2}, 1).Layer(walls).Color(2)),
            document.Add(Text({0, 8}, 2.5, "Room")), document.Add(Insert(block, {20, 0})), walls};
}

const std::vector<OdDbObjectId>& Objects()
{
    static const std::vector<OdDbObjectId> objects = AddObjects(WzFuzz::Document());
    return objects;
}

qrb_resbufW::Value ReadValue(QChar kind, const QString& text)
{
    switch (kind.unicode())
    {
    case 's':
        return OdString(text);
    case 'i':
        return std::int32_t(text.toInt());
    case 'r':
        return text.toDouble();
    case 'p':
    {
        const QStringList parts = text.split(',');
        return OdGePoint3d(parts.value(0).toDouble(), parts.value(1).toDouble(), parts.value(2).toDouble());
    }
    case 'e':
    {
        // Entity names are made by this process: only those of real objects can reach a filter.
        CWzEntityName name{};
        const std::size_t index = text.toUInt() % Objects().size();
        CWzAPI::GetADSName(name, Objects()[index]);
        return name;
    }
    default:
        return {};
    }
}

std::unique_ptr<qrb_resbufW> ReadFilter(const QStringList& lines)
{
    CWzResbufList filter;
    for (const QString& line : lines)
    {
        const QString code = line.section(' ', 0, 0), kind = line.section(' ', 1, 1), value = line.section(' ', 2);
        filter.Append(std::int16_t(code.toInt()), ReadValue(kind.isEmpty() ? QChar() : kind.front(), value));
    }
    return filter.Release();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WzFuzz::Start(argc, argv);
    Objects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<qrb_resbufW> filter = ReadFilter(WzFuzz::Lines(data, size));
    const CWzSelectionFilter rules{CWzDocument::Watch(&WzFuzz::Document()), filter.get(), nullptr, {}};
    const CWzAPI& api = *WzFuzz::Document().GetWzAPI();
    for (const OdDbObjectId& id : Objects())
    {
        const OdDbObjectPtr object = id.openObject();
        const bool provisional = rules.PassesFilterList(object, CWzSelectionFilter::Deferred::Pass);
        const bool settled = rules.PassesFilterList(object, CWzSelectionFilter::Deferred::Settle);
        // The fast evaluator only defers: what it rejects, nothing may let through.
        if (settled && !provisional)
            __builtin_trap();
        CWzEntityName name{};
        CWzAPI::GetADSName(name, id);
        api.MatchFilter(name, filter.get());
    }
    return 0;
}
