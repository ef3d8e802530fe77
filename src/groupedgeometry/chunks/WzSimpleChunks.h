#pragma once

// The kinds of simple chunk, one for each class of item; that of nested nodes is in WzChildChunk.h.

#include "groupedgeometry/chunks/WzSimpleDataStorage.h"

class CWzGsArcItem;
class CWzGsCircleItem;
class CWzGsImageItem;
class CWzGsOLEItem;
class CWzGsTextItem;

/// A simple chunk that adds nothing to its base but the class of its items.
template <class Item>
class TWzSimpleChunk final : public CWzSimpleDataStorage
{
public:
    using CWzSimpleDataStorage::CWzSimpleDataStorage;

private:
    std::unique_ptr<CWzGsSimpleItem> CreateItem(const CWzGsSimpleItem& prototype) override
    {
        return CopyAs<Item>(prototype);
    }
};

using CWzGi3DMetafileNode_CircleData = TWzSimpleChunk<CWzGsCircleItem>;
using CWzGi3DMetafileNode_ArcData = TWzSimpleChunk<CWzGsArcItem>;
using CWzGi3DMetafileNode_ImageData = TWzSimpleChunk<CWzGsImageItem>;
using CWzGi3DMetafileNode_OLEData = TWzSimpleChunk<CWzGsOLEItem>;

/// Texts. A renderer may draw the glyphs of all the chunk's texts together, each glyph once for all of its places.
class WZRENDER_EXPORT CWzGi3DMetafileNode_TextData final : public CWzSimpleDataStorage
{
public:
    using CWzSimpleDataStorage::CWzSimpleDataStorage;

    bool DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly,
                  const CWzGsOffset& part) override;

private:
    std::unique_ptr<CWzGsSimpleItem> CreateItem(const CWzGsSimpleItem& prototype) override;
};

/// Xlines and rays. They have no box, take no part in extents calculations, and are counted by the cache.
class WZRENDER_EXPORT CWzGi3DMetafileNode_InfiniteData final : public CWzSimpleDataStorage
{
public:
    using CWzSimpleDataStorage::CWzSimpleDataStorage;
    ~CWzGi3DMetafileNode_InfiniteData() override;

    bool IsInfinite(const CWzGsOffset&) const override { return true; }
    void AppendItem(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const CWzGsSimpleItem& prototype) override;
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly) override;
    bool DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range) override;
    bool RemoveElements(const CWzGsOffset& range) override;
    /// Makes the result of `out` unbounded.
    bool AddElementExtents(const CWzView* view, CWzExtentsCalculatorData* out, const CWzGsOffset& range) override;
    void Assemble(const CWzView*) override {}
    /// Only marks `out` as not empty.
    void UpdateExtents(CWzExtentsCalculatorData* out, const CWzView* view) override;

private:
    std::unique_ptr<CWzGsSimpleItem> CreateItem(const CWzGsSimpleItem& prototype) override;

    /// This chunk's share of the cache's count, which it takes along when it is destroyed.
    std::uint64_t m_counted = 0;
};
