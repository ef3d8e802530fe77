#include "kernel/WzStaticSceneData.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzGsModel.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "sdk/gi/OdGiDrawable.h"

#include <bit>

namespace
{
/// A running hash in which the order of the values counts.
class Digest
{
public:
    void Add(std::uint64_t value) { m_value = std::rotl((m_value ^ value) * kMultiplier, kRotation); }
    void Add(const void* address) { Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(address))); }
    std::uint64_t Value() const { return m_value; }

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    static constexpr int kRotation = 29;

    std::uint64_t m_value = kMultiplier;
};

std::uint64_t DrawingStamp(const CWzView& view)
{
    const CWzVectorizeDevice* device = view.GetWzVectorizeDevice();
    const CWzDatabase* database = device ? device->GetWzDatabase() : nullptr;
    Digest digest;
    digest.Add(database);
    if (!database)
        return digest.Value();
    digest.Add(database->changeCount());
    if (const CWzGsModel* model = database->GetGsModel())
        digest.Add(model->GetStaticSceneId());
    return digest.Value();
}

std::uint64_t ViewStamp(const CWzView& view, bool withCamera)
{
    Digest digest;
    digest.Add(std::uint64_t(view.mode()));
    for (std::uint32_t index = 0; index < view.numDrawables(); ++index)
        digest.Add(view.drawableAt(index).get());
    if (withCamera)
    {
        const OdGeMatrix3d worldToEye = view.viewingMatrix();
        for (const auto& row : worldToEye.entry)
        {
            for (const double entry : row)
                digest.Add(std::bit_cast<std::uint64_t>(entry));
        }
    }
    return digest.Value();
}
} // namespace

bool CWzStaticSceneData::HasCachedExtents(ExtentsKind kind, const CWzView& view, Stamp& stamp,
                                          OdGeExtents3d& extents) const
{
    stamp = {DrawingStamp(view), ViewStamp(view, kind == kEyeDisplay || kind == kEyePlot)};
    const std::scoped_lock lock(m_mutex);
    const std::optional<Entry>& entry = m_entries.at(kind);
    if (!entry || entry->stamp != stamp)
        return false;
    extents = entry->extents;
    return true;
}

void CWzStaticSceneData::UpdateExtents(ExtentsKind kind, const Stamp& stamp, const OdGeExtents3d& extents)
{
    const std::scoped_lock lock(m_mutex);
    m_entries.at(kind) = Entry{stamp, extents};
}

void CWzStaticSceneData::Clear()
{
    const std::scoped_lock lock(m_mutex);
    m_entries = {};
}
