#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "views/clip/WzClipInfo.h"

#include <cstdint>
#include <vector>

class CWzGiMatrix;
class CWzGsMetafileContext;
class CWzGsViewGate;

/// The coordinate systems of a drawing pass, and the two stacks that change them: model transforms and clips.
/// Embedded in a draw context. Renderers ask for the model matrices once per primitive, so those are cached and
/// recomputed at most once per change of the model transform. Each pushed clip narrows the context's active area.
class WZRENDER_EXPORT CWzGsMatrixCalculator
{
public:
    void StartVectorization(CWzGsMetafileContext* context, CWzGsViewGate* gate);
    void EndVectorization(CWzGsViewGate*) {}
    CWzGsViewGate* GetWzViewGate() const { return m_gate; }

    // Model transforms.
    void PushModelTransform(const CWzGiMatrix& transform);
    void PushModelTransform(const OdGeMatrix3d& transform);
    /// Pushes the plane-to-world transform of the normal.
    void PushModelTransform(const OdGeVector3d& normal);
    void PopModelTransform();
    std::uint32_t GetTransformsCount() const { return m_transformsCount; }

    // Clip boundaries.
    void PushClipBoundary(const CLIP_INFO& clip, const OdGiAbstractClipBoundary* contours = nullptr);
    void PopClipBoundary();
    /// Innermost last.
    const std::vector<CLIP_INFO>& GetClippingStack() const { return m_clipStack; }
    std::uint32_t GetClipCount() const { return m_clipCount; }
    /// The pushed clips leave nothing of the active area.
    bool IsEmptyClippingArea() const { return m_emptyClippingArea; }
    /// The vectorizer holds a clip boundary.
    bool IsODAClipped() const;
    bool IsRectClippingArea() const { return !IsODAClipped(); }

    // Fixed for the pass.
    const OdGeMatrix3d& GetWorldToEyeMatrix() const { return m_worldToEye; }
    const OdGeMatrix3d& GetEyeToWorldMatrix() const { return m_eyeToWorld; }
    const OdGeMatrix3d& GetEyeToOutputMatrix() const { return m_eyeToOutput; }
    const OdGeMatrix3d& GetOutputToEyeMatrix() const { return m_outputToEye; }
    const OdGeMatrix3d& GetWorldToOutputMatrix() const { return m_worldToOutput; }

    // Following the model transform; each getter brings its matrix up to date.
    const OdGeMatrix3d& GetWorldToModelMatrix() const
    {
        UpdateModelToWorldMatrix();
        return m_worldToModel;
    }
    const OdGeMatrix3d& GetModelToWorldMatrix() const
    {
        UpdateModelToWorldMatrix();
        return m_modelToWorld;
    }
    const OdGeMatrix3d& GetModelToOutputMatrix() const
    {
        UpdateModelToOutputMatrix();
        return m_modelToOutput;
    }
    const OdGeMatrix3d& GetModelToOutputMatrixTransposed() const
    {
        UpdateModelToOutputMatrix();
        return m_modelToOutputTransposed;
    }
    double GetModelToOutputMatrixDet() const
    {
        UpdateModelToOutputMatrix();
        return m_modelToOutputDet;
    }
    const OdGeMatrix3d& GetModelToEyeMatrix() const
    {
        UpdateModelToEyeMatrix();
        return m_modelToEye;
    }
    const OdGeMatrix3d& GetEyeToModelMatrix() const
    {
        UpdateModelToEyeMatrix();
        if (!m_eyeToModelValid)
            ComputeEyeToModel();
        return m_eyeToModel;
    }
    const OdGeMatrix3d& GetModelToEyeMatrixTransposed() const
    {
        UpdateModelToEyeMatrix();
        return m_modelToEyeTransposed;
    }

    void Invalidate() { m_modelToWorldValid = m_modelToOutputValid = m_modelToEyeValid = false; }
    void UpdateMatrices() const;
    void UpdateModelToWorldMatrix() const
    {
        if (!m_modelToWorldValid)
            ComputeModelToWorld();
    }
    void UpdateModelToOutputMatrix() const
    {
        if (!m_modelToOutputValid)
            ComputeModelToOutput();
    }
    void UpdateModelToEyeMatrix() const
    {
        if (!m_modelToEyeValid)
            ComputeModelToEye();
    }

private:
    struct ClipState
    {
        OdGeExtents3d activeArea;
        bool emptyClippingArea;
    };

    void ComputeModelToWorld() const;
    void ComputeModelToOutput() const;
    void ComputeModelToEye() const;
    /// Apart from the forward matrix, since most primitives are only placed and culled, and never need it.
    void ComputeEyeToModel() const;
    bool IsMeasuringExtents() const;
    OdGeExtents3d AreaLeftBy(const CLIP_INFO& clip) const;

    CWzGsMetafileContext* m_context = nullptr;
    CWzGsViewGate* m_gate = nullptr;
    OdGeMatrix3d m_worldToEye;
    OdGeMatrix3d m_eyeToWorld;
    OdGeMatrix3d m_eyeToOutput;
    OdGeMatrix3d m_outputToEye;
    OdGeMatrix3d m_worldToOutput;
    mutable OdGeMatrix3d m_worldToModel;
    mutable OdGeMatrix3d m_modelToWorld;
    mutable OdGeMatrix3d m_modelToOutput;
    mutable OdGeMatrix3d m_modelToOutputTransposed;
    mutable OdGeMatrix3d m_modelToEye;
    mutable OdGeMatrix3d m_eyeToModel;
    mutable OdGeMatrix3d m_modelToEyeTransposed;
    mutable bool m_modelToWorldValid = false;
    mutable bool m_modelToOutputValid = false;
    mutable bool m_modelToEyeValid = false;
    mutable bool m_eyeToModelValid = false;
    std::uint32_t m_transformsCount = 0;
    std::uint32_t m_clipCount = 0;
    mutable double m_modelToOutputDet = 0.0;
    std::vector<ClipState> m_savedClipStates;
    std::vector<CLIP_INFO> m_clipStack;
    bool m_emptyClippingArea = false;
};
