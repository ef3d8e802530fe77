#pragma once

#include "gsmodel/WzGsEntityNodeImpl.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiClipBoundary.h"

#include <optional>

class OdDbUnderlayReference;

/// The node of an underlay whose content is too large to record: it draws the reference afresh in every pass, with
/// the frame that PDFFRAME asks for, and answers questions about size from the reference's boundary.
class WZRENDER_EXPORT CWzGsUnderlayNode : public CWzGsEntityNodeImpl
{
public:
    CWzGsUnderlayNode(CWzGsModelImpl* model, const OdDbEntity* reference);

    bool IsUnderlay() const override { return true; }
    bool UseOwnerCache() const override { return false; }

    void Invalidate(const CWzView* view) override;
    void CleanData(const CWzView* view, bool all) override;
    virtual void ClearPDFImages(const CWzView* view, bool all) {}

    virtual void RecalculateExtents();
    const OdGeExtents3d& GetExtents(const CWzView*) override { return m_extents; }
    bool HasSize() const override { return m_size > 0; }
    bool IsZeroSize() const override { return m_size == 0; }
    bool IsSizeCalculated() const override { return m_size >= 0; }
    bool HasGraphics() const override { return false; }

    void CalculateMemoryData(CWzMemoryReport& report) const override;

protected:
    /// Takes the reference's transform and clip; false when it has no content to show.
    bool ReadPlacement(const OdDbUnderlayReference* reference);
    /// Serves a pass that only measures, checks visibility or wants a mere point or box, with what DoDraw is to
    /// answer. No value when the underlay is really to be drawn.
    std::optional<bool> AnswerWithoutDrawing(CWzGsMetafileContext* context,
                                             const OdDbUnderlayReference& reference) const;
    /// Has the reference draw itself, past the graphics model.
    void DrawDirectly(CWzGsMetafileContext* context) const;

    OdGeMatrix3d m_transform;
    OdGiClipBoundary m_clip;

private:
    OdGeExtents3d m_extents;
    double m_size;
};

/// Shows the image that the PDF cache has ready, and asks it for a better one. Plots render the page there and then.
class WZRENDER_EXPORT CWzGsPDFUnderlayNode final : public CWzGsUnderlayNode
{
public:
    using CWzGsUnderlayNode::CWzGsUnderlayNode;

    bool DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers = nullptr,
                bool viewportDraw = true) override;
    bool UseSimplifiedDraw(const CWzGsMetafileContext* context = nullptr) const override;
    void ClearPDFImages(const CWzView* view, bool all) override;

private:
    void DrawFromCache(CWzGsMetafileContext* context, const OdDbUnderlayReference& reference, bool usesCache) const;
    void DrawCachedImage(CWzGsMetafileContext* context, const OdDbUnderlayReference& reference) const;
};

class WZRENDER_EXPORT CWzGsBIMUnderlayNode final : public CWzGsUnderlayNode
{
public:
    using CWzGsUnderlayNode::CWzGsUnderlayNode;

    bool DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers = nullptr,
                bool viewportDraw = true) override;
};

/// The reference's clip, in its own coordinates.
WZRENDER_EXPORT void wzGetUnderlayClip(OdGiClipBoundary& clip, const OdDbUnderlayReference* reference);
