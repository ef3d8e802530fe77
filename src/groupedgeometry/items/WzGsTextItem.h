#pragma once

#include "groupedgeometry/items/WzGsSimpleItem.h"
#include "sdk/db/OdDbObjectId.h"

#include <array>
#include <memory>
#include <string>

class OdGiTextStyle;

/// A cached text with its own copy of its style. It is measured once, and drawn as a point, as its frame, with
/// outlined glyphs or in full as it grows on the screen.
class WZRENDER_EXPORT CWzGsTextItem final : public CWzGsSimpleItem
{
public:
    CWzGsTextItem();
    /// A negative length takes the text up to its terminating zero. The style may be null; its fonts are looked up in
    /// the database of `entityId`, or for a null id in that of the active document.
    CWzGsTextItem(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                  const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style,
                  const OdDbObjectId& entityId, float drawOrder);
    /// Measures again, since prototypes are transformed after they are built.
    CWzGsTextItem(const CWzGsTextItem& other);
    ~CWzGsTextItem() override;

    void TransformBy(const OdGeMatrix3d& matrix) override;
    /// Grows `extents`.
    bool GetExtents(OdGeExtents3d& extents, const CWzView* view = nullptr,
                    const CWzGsNodeModifier* modifier = nullptr) override;
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) override;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    int GetKind() const override { return kText; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    void Measure();
    void DrawFrame(CWzGsMetafileContext* context) const;
    void DrawGlyphs(CWzGsMetafileContext* context, bool asOutlines) const;

    OdGePoint3d m_position;
    OdGeVector3d m_normal;
    OdGeVector3d m_direction;
    std::basic_string<OdChar> m_text;
    bool m_isRaw = false;
    std::unique_ptr<OdGiTextStyle> m_style;
    OdDbObjectId m_entityId;
    /// A closed frame, counter-clockwise from the lower left corner.
    std::array<OdGePoint3d, 5> m_box;
    /// The shorter side of the box, or its diagonal when that side is 0.
    double m_height = 0.0;
};
