/// The view record: a tag, the plain fields, the drawables by address, and the window id.
#include "kernel/WzFiler.h"
#include "kernel/WzGsDumpContext.h"
#include "views/WzViewImpl.h"

#include <tuple>
#include <type_traits>

namespace
{
// Save puts this character first. Load compares it before reading on, so a record of another kind
// is refused after one character with the view unchanged.
constexpr char kViewRecordTag = 'T';
constexpr OdResult kBadRecord = eNotApplicable;

// The static type of a field picks its encoding. Whatever has no branch of its own, such as an
// enum, is narrowed to 32 bits, so a wider field needs its own branch here and in Read.
template <class T>
void Write(CWzFiler& filer, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        filer.WriteBool(value);
    else if constexpr (std::is_same_v<T, double>)
        filer.WriteDouble(value);
    else if constexpr (std::is_same_v<T, OdGePoint2d>)
        filer.WritePoint2d(value);
    else if constexpr (std::is_same_v<T, OdGePoint3d>)
        filer.WritePoint3d(value);
    else if constexpr (std::is_same_v<T, OdGeVector3d>)
        filer.WriteVector3d(value);
    else
        filer.WriteInt32(std::int32_t(value));
}

// Mirrors Write branch for branch; if the two disagree on one type, every value after it is read
// from the wrong place.
template <class T>
T Read(CWzFiler& filer)
{
    if constexpr (std::is_same_v<T, bool>)
        return filer.ReadBool();
    else if constexpr (std::is_same_v<T, double>)
        return filer.ReadDouble();
    else if constexpr (std::is_same_v<T, OdGePoint2d>)
        return filer.ReadPoint2d();
    else if constexpr (std::is_same_v<T, OdGePoint3d>)
        return filer.ReadPoint3d();
    else if constexpr (std::is_same_v<T, OdGeVector3d>)
        return filer.ReadVector3d();
    else
        return T(filer.ReadInt32());
}

/// Reads one value for each of the fields, in order, without touching them.
template <class... Fields>
std::tuple<Fields...> ReadValuesFor(CWzFiler& filer, const std::tuple<Fields&...>&)
{
    // The braces matter: they fix evaluation from left to right, whereas the arguments of an
    // ordinary call could be read in any order.
    return {Read<Fields>(filer)...};
}

/// A record may name only the modes that a view knows: the caches key their records by the render mode.
template <class Values>
bool HasKnownModes(const Values& values)
{
    // Lookup by type compiles only while exactly one recorded field has that type.
    const OdGsView::RenderMode mode = std::get<OdGsView::RenderMode>(values);
    const OdGsView::ClearColor clearColor = std::get<OdGsView::ClearColor>(values);
    return mode >= OdGsView::kBoundingBox && mode <= OdGsView::kNone && clearColor >= OdGsView::kTransparent &&
           clearColor <= OdGsView::kBackground;
}

// Widened to 64 bits so that the record's layout does not depend on the pointer size.
std::uint64_t Address(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

OdArray<OdGiDrawablePtr> ReadDrawables(CWzFiler& filer, CWzGsDumpContext* dumpContext)
{
    OdArray<OdGiDrawablePtr> drawables;
    // A zero or negative count gives an empty list, and a count larger than the data ends at the
    // first failed read.
    for (std::int32_t left = filer.ReadInt32(); left > 0 && !filer.HasFailed(); --left)
    {
        const std::uint64_t id = filer.ReadUInt64();
        const std::uint64_t node = filer.ReadUInt64();
        // Both numbers are consumed even without a dump context, which keeps the filer in place
        // for the window id that follows.
        if (dumpContext && !filer.HasFailed())
            drawables.append(dumpContext->GetDrawable(id, node));
    }
    return drawables;
}
} // namespace

// The one list behind both Save and Load, so its order is the record's format. A const view yields
// const references for writing, a mutable one yields references that Load assigns through.
template <class View>
auto CWzViewImpl::RecordFields(View& view)
{
    auto& camera = view.m_camera;
    return std::tie(view.m_isOverall, view.m_elevation, view.m_regenType, view.m_referenceField.x,
                    view.m_referenceField.y, camera.lensLength, camera.screenRect.m_min, camera.screenRect.m_max,
                    camera.viewport.m_min, camera.viewport.m_max, view.m_borderColor, view.m_borderWidth,
                    view.m_isBorderVisible, view.m_recordValue, camera.position, camera.target, camera.upVector,
                    camera.isPerspective, view.m_mode, view.m_isFrontClipped, view.m_isBackClipped, view.m_frontClip,
                    view.m_backClip, view.m_clearColor);
}

OdResult CWzViewImpl::Save(CWzFiler* filer) const
{
    filer->WriteChar(kViewRecordTag);
    std::apply([filer](const auto&... fields) { (Write(*filer, fields), ...); }, RecordFields(*this));

    filer->WriteInt32(std::int32_t(m_drawables.size()));
    // An entry that does not open still writes two zeros, because the count above includes it.
    for (const DrawableEntry& entry : m_drawables)
    {
        const OdGiDrawablePtr drawable = entry.Open();
        filer->WriteUInt64(Address(drawable ? drawable->id() : nullptr));
        filer->WriteUInt64(Address(drawable ? drawable->gsNode() : nullptr));
    }
    filer->WriteInt16(GetCadWindowId());
    return filer->HasFailed() ? kBadRecord : eOk;
}

OdResult CWzViewImpl::Load(CWzFiler* filer, CWzGsDumpContext* dumpContext)
{
    if (filer->ReadChar() != kViewRecordTag)
        return kBadRecord;

    // Nothing is taken over until the whole record has been read.
    auto fields = RecordFields(*this);
    const auto values = ReadValuesFor(*filer, fields);
    const OdArray<OdGiDrawablePtr> drawables = ReadDrawables(*filer, dumpContext);
    filer->ReadInt16(); // the window id is looked up anew
    if (filer->HasFailed() || !HasKnownModes(values))
        return kBadRecord;

    // Assigns through the tied references, straight into the view's members.
    fields = values;
    for (const OdGiDrawablePtr& drawable : drawables)
        add(drawable, nullptr);
    m_clientInfo.acadWindowId = 0;
    m_isHidden = false;
    // Stays set until update() completes a pass that draws the picture.
    m_isInvalid = true;
    // The outlines were worked out from the camera and screen rectangle just replaced.
    InvalidateViewportRegion();
    return eOk;
}
