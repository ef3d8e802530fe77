#pragma once

// Scope objects that pair each push on one of a draw context's stacks with its pop, also when an exception passes.

#include "views/context/WzGsMetafileContext.h"

#include <QtGlobal>

class CWzNodeStatusStackGuard
{
public:
    CWzNodeStatusStackGuard(CWzGsMetafileContext* context, CWzNodeStatus* status) : m_context(context)
    {
        context->PushNodeStatus(status);
    }
    ~CWzNodeStatusStackGuard() { m_context->PopNodeStatus(); }
    Q_DISABLE_COPY_MOVE(CWzNodeStatusStackGuard)

private:
    CWzGsMetafileContext* m_context;
};

class CWzSubGsDataStackGuard
{
public:
    CWzSubGsDataStackGuard(CWzGsMetafileContext* context, CWzSubGsData* record) : m_context(context)
    {
        context->PushSubGsData(record);
    }
    ~CWzSubGsDataStackGuard() { m_context->PopSubGsData(); }
    Q_DISABLE_COPY_MOVE(CWzSubGsDataStackGuard)

private:
    CWzGsMetafileContext* m_context;
};

class CWzGsDataStackGuard
{
public:
    CWzGsDataStackGuard(CWzGsMetafileContext* context, CWzGsData* record) : m_context(context)
    {
        context->PushGsData(record);
    }
    ~CWzGsDataStackGuard() { m_context->PopGsData(); }
    Q_DISABLE_COPY_MOVE(CWzGsDataStackGuard)

private:
    CWzGsMetafileContext* m_context;
};

/// Enters a grouped geometry; with a null geometry it does nothing.
class CWzGsGeometryStackGuard
{
public:
    CWzGsGeometryStackGuard(CWzGsMetafileContext* context, CWzGsGroupedGeometry* geometry,
                            CWzModifierTransformations* modifiers)
        : m_context(context), m_geometry(geometry), m_modifiers(modifiers)
    {
        Push();
    }
    ~CWzGsGeometryStackGuard() { Pop(); }
    Q_DISABLE_COPY_MOVE(CWzGsGeometryStackGuard)

private:
    void Push()
    {
        if (m_geometry)
            m_context->PushGsGeometry(m_geometry, m_modifiers);
    }

    void Pop()
    {
        if (m_geometry)
            m_context->PopGsGeometry(m_modifiers);
    }

    CWzGsMetafileContext* m_context;
    CWzGsGroupedGeometry* m_geometry;
    CWzModifierTransformations* m_modifiers;
};

/// Applies a model transform to everything drawn while it lives.
class CWzModelTransformGuard
{
public:
    CWzModelTransformGuard(CWzGsMetafileContext* context, const OdGeMatrix3d& transform)
        : m_calculator(context->GetWzGsMatrixCalculator())
    {
        m_calculator.PushModelTransform(transform);
    }
    ~CWzModelTransformGuard() { m_calculator.PopModelTransform(); }
    Q_DISABLE_COPY_MOVE(CWzModelTransformGuard)

private:
    CWzGsMatrixCalculator& m_calculator;
};

/// Draws images without their frames for a while: an underlay frames the pictures of its pages by PDFFRAME itself,
/// where IMAGEFRAME is for the images of the drawing.
class CWzImageFramesOffGuard
{
public:
    explicit CWzImageFramesOffGuard(CWzViewDrawInfo* info) : m_info(info), m_frame(info->GetIMAGEFRAME())
    {
        info->SetIMAGEFRAME(kNoImageFrame);
    }
    ~CWzImageFramesOffGuard() { m_info->SetIMAGEFRAME(m_frame); }
    Q_DISABLE_COPY_MOVE(CWzImageFramesOffGuard)

private:
    /// The value of IMAGEFRAME that hides the frames.
    static constexpr int kNoImageFrame = 0;

    CWzViewDrawInfo* m_info;
    int m_frame;
};

/// Lets a renderer draw the glyphs of the texts drawn in the scope together.
class CWzGlyphBatchScope
{
public:
    explicit CWzGlyphBatchScope(CWzGsMetafileContext& context) : m_context(context) { context.OpenGlyphBatch(); }
    ~CWzGlyphBatchScope() { m_context.CloseGlyphBatch(); }
    Q_DISABLE_COPY_MOVE(CWzGlyphBatchScope)

private:
    CWzGsMetafileContext& m_context;
};
