#pragma once

#include "common/WzExport.h"

#include <memory>

class CWzPaintTarget;
class CWzPictureImpl;
class CWzPictureShift;
class CWzViewDrawContext;
class CWzViewImpl;

/// Carries a pinch or pan gesture of one view. While the fingers move, updates only shift and scale a picture
/// taken at the start; when they lift, what that picture does not cover is drawn.
///
/// The host calls `Start`, fills the picture, moves the camera, and calls `Finish`. The calls may nest.
class WZRENDER_EXPORT CWzTabletViewOperation
{
public:
    explicit CWzTabletViewOperation(CWzViewImpl* view);
    ~CWzTabletViewOperation();

    void Start();
    void Finish();
    /// Draws one frame inside the view's pass; true when the view has settled and is valid.
    bool Process(CWzViewDrawContext* context);

    bool HasAction() const { return m_isStartPending || m_isActive || m_isFinishing; }
    bool IsActive() const { return m_isActive; }
    bool StartProcessed() const { return !m_isStartPending; }
    CWzPictureImpl& GetPictureImpl() const { return *m_picture; }

private:
    void ProcessOnTarget(CWzViewDrawContext& context, CWzPaintTarget& target);
    bool CanFinishByShifting(const CWzPictureShift& shift) const;
    void ComposePicture(CWzPaintTarget& target, const CWzPictureShift& shift, double scale);
    void FinishPan(CWzViewDrawContext& context, CWzPaintTarget& target, const CWzPictureShift& shift);

    CWzViewImpl* m_view;
    std::unique_ptr<CWzPictureImpl> m_picture;
    bool m_isActive = false;
    bool m_isStartPending = false;
    bool m_isFinishing = false;
    int m_nesting = 0;
};
